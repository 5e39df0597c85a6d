// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_test.h"
#include "weston_session.h"

// The real program as a native Wayland client of weston.
int main(int argc, char *argv[])
{
    return runProgramTest([] { return std::make_unique<WestonSession>(Client::Wayland); }, argc, argv);
}
