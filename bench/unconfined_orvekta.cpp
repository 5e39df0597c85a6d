// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The program without its confinement, for startup_cost.sh to compare with.

#include "application.h"

int main(int argc, char *argv[])
{
    return runApplication(argc, argv);
}
