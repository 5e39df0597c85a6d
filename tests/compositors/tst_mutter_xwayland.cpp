// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mutter_session.h"
#include "program_test.h"

// The real program as an X client of mutter's XWayland, as GNOME runs it
// without Qt's Wayland plugin.
int main(int argc, char *argv[])
{
    return runProgramTest([] { return std::make_unique<MutterSession>(Client::X); }, argc, argv);
}
