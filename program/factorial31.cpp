// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "confinement.h"

int main(int argc, char *argv[])
{
    // Before Qt starts any thread, so that every thread is confined.
    confineProcess();
    return runApplication(argc, argv);
}
