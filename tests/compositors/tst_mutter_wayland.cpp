// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mutter_session.h"
#include "program_test.h"

// The real program as a native Wayland client of mutter.
int main(int argc, char *argv[])
{
    return runProgramTest([] { return std::make_unique<MutterSession>(Client::Wayland); }, argc, argv);
}
