// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// One variable a library reads, as a confined program has it in a session:
// the value it must have ("" for unset) and the one it had.
struct LibrarySettingCase
{
    std::string what;
    std::string expected;
    std::string seen;
};

// Starts a child process in each of a few sessions, confined as the program
// confines itself, and reads the libraries' variables it then has: GLib's
// GSettings backend where dconf's flag folder is there, missing, or a
// planted link, with and without a backend of the user's own choosing,
// and Mesa's shader cache.  Must be called before any thread is started.
std::vector<LibrarySettingCase> probeLibrarySettings();
