// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Presses a key as xdotool names it ("Tab", "shift+Tab", "ctrl+a",
// "space", a digit) through SendInput, for the window in the foreground.
// False for a name it does not know.
bool pressKeys(const std::string &keys);
// Types digits, one key each.
void typeDigits(const std::string &digits);
