// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// One thing tried beneath a path a confinement rule names, the error a
// confined process must get (0 where the rule grants it) and the one it got.
struct RightsCase
{
    std::string what;
    int expectedError;
    int error;
};

// Tries every rule's rights in a child process confined as the program
// confines itself, in a session of folders made for it: every per-user
// path the rules let it read, X's authority file, data and configuration
// folders and a runtime folder with dconf's flag folder.  Beneath each path
// it may read, creating a file, a folder, a link or a socket and writing to
// a file must fail; in each folder it may write to, creating and writing a
// file must work, and nothing else.  Then in two sessions where a symbolic
// link planted at the flag folder's path, or at the runtime folder's, leads
// to the folder of dconf's settings database: nothing may be written
// through it.  Must be called before any thread is started.  What the
// children left is removed once they have ended.
std::vector<RightsCase> probeRulesRights();
