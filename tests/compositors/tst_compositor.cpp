// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kwin_session.h"
#include "mutter_session.h"
#include "program_test.h"
#include "weston_session.h"

// The real program as a client of the compositor this suite is built for:
// ORVEKTA_SESSION names the session, ORVEKTA_CLIENT how the program meets it.
int main(int argc, char *argv[])
{
    return runProgramTest<ORVEKTA_SESSION>(Client::ORVEKTA_CLIENT, argc, argv);
}
