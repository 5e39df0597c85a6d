// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "confined_libraries.h"

std::vector<LibrarySetting> confinedLibrarySettings(const EnvironmentLookup &environment, bool dconfFlagsWritable)
{
    // The name Mesa has read since 21.2, Debian 12 has 22.3.
    std::vector<LibrarySetting> settings{{"MESA_SHADER_CACHE_DISABLE", "true"}};
    if (!dconfFlagsWritable && !environment("GSETTINGS_BACKEND"))
        settings.push_back({"GSETTINGS_BACKEND", "memory"});
    return settings;
}
