// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "library_settings_probe.h"

#include "probe_session.h"

#include <cstdlib>
#include <optional>

namespace {

// A session, what its user set, and what a library must then read.
struct Setting
{
    const char *what;
    FlagFolder flagFolder;
    const char *name;
    const char *usersValue;
    const char *expected;
};

// GLib keeps its settings in memory only where dconf could not keep its
// flag file, and never over a backend the user chose.  Mesa keeps no
// shader cache, which the confinement would refuse it, whatever the user
// asked of it.
constexpr Setting settings[] = {
    {"flag folder there", FlagFolder::Folder, "GSETTINGS_BACKEND", nullptr, ""},
    {"flag folder missing", FlagFolder::Missing, "GSETTINGS_BACKEND", nullptr, "memory"},
    {"link at the flag folder", FlagFolder::LinkAtFolder, "GSETTINGS_BACKEND", nullptr, "memory"},
    {"link above the flag folder", FlagFolder::LinkAboveFolder, "GSETTINGS_BACKEND", nullptr, "memory"},
    {"flag folder missing, the user's keyfile", FlagFolder::Missing, "GSETTINGS_BACKEND", "keyfile", "keyfile"},
    {"link at the flag folder, the user's dconf", FlagFolder::LinkAtFolder, "GSETTINGS_BACKEND", "dconf", "dconf"},
    {"flag folder there, the user's keyfile", FlagFolder::Folder, "GSETTINGS_BACKEND", "keyfile", "keyfile"},
    {"shader cache", FlagFolder::Folder, "MESA_SHADER_CACHE_DISABLE", nullptr, "true"},
    {"shader cache the user asked for", FlagFolder::Missing, "MESA_SHADER_CACHE_DISABLE", "false", "true"},
};

} // namespace

std::vector<LibrarySettingCase> probeLibrarySettings()
{
    std::vector<LibrarySettingCase> cases;
    for (const Setting &setting : settings) {
        ProbeSession session(setting.flagFolder);
        if (setting.usersValue)
            session.setVariable(setting.name, setting.usersValue);
        const char *name = setting.name;
        const std::optional<std::string> seen = session.runConfined([name] {
            const char *value = std::getenv(name);
            return std::string(value ? value : "");
        });
        if (!seen)
            return {};
        cases.push_back({std::string(setting.what) + ": " + setting.name, setting.expected, *seen});
    }
    return cases;
}
