// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kwin_session.h"
#include "program_test.h"

#include <cstdio>

// The real program as an X client of KWin's XWayland, as Plasma runs it
// without Qt's Wayland plugin; skipped where the release has no KWin for
// Qt 6.
int main(int argc, char *argv[])
{
    if (const QString missing = KWinSession::missing(); !missing.isEmpty()) {
        std::printf("SKIP: %s\n", qPrintable(missing));
        return 77;
    }
    return runProgramTest([] { return std::make_unique<KWinSession>(Client::X); }, argc, argv);
}
