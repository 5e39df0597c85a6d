// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs the program's window until it is closed and returns the exit status.
int runApplication(int &argc, char **argv);
