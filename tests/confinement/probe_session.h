// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "confined_paths.h"

#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

// What stands at dconf's flag folder in a session: the folder, nothing, or
// a symbolic link an attacker planted so that a confined program would
// write to the folder of dconf's settings database in the home: at the
// flag folder's own path, or in place of the runtime folder above it.
enum class FlagFolder : std::uint8_t { Folder, Missing, LinkAtFolder, LinkAboveFolder };

// A session of its own for a confined child process: a home with every
// per-user path the confinement's rules name, each a folder holding a
// file, the settings database in it (.config/dconf/user), the folders
// XDG's variables name and a runtime folder.  Made before any thread is
// started; removed with its folders.
class ProbeSession
{
public:
    explicit ProbeSession(FlagFolder flagFolder = FlagFolder::Folder);

    bool isReady() const { return m_ready && m_root.isValid(); }
    std::string runtime() const { return m_values.at("XDG_RUNTIME_DIR"); }
    std::string dconfFlags() const { return runtime() + "/dconf"; }
    // The folder the planted links lead to.
    std::string settingsDatabase() const { return m_values.at("HOME") + "/.config/dconf"; }
    EnvironmentLookup lookup() const;
    // A variable of the user's, such as a GSettings backend of their choice.
    void setVariable(const std::string &name, const std::string &value) { m_values[name] = value; }

    // Runs the work in a child process that takes the session's variables
    // and is confined as the program confines itself; what the work
    // returned, or nothing if the child did not tell.
    std::optional<std::string> runConfined(const std::function<std::string()> &work) const;

private:
    void enter() const;

    QTemporaryDir m_root;
    std::map<std::string, std::string> m_values;
    bool m_ready = true;
};
