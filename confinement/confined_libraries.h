// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "confined_paths.h"

#include <vector>

struct LibrarySetting
{
    const char *name;
    const char *value;
};

// What the libraries a desktop loads into the program are told through the
// environment, before they start, once its files are confined: not to try
// what the confinement refuses, which each would otherwise report on the
// terminal at every start.  Mesa keeps no shader cache in the user's cache
// folder.  GLib keeps its settings in memory where dconf could not keep
// its flag file (dconfFlagsWritable false), unless the user chose a backend.
std::vector<LibrarySetting> confinedLibrarySettings(const EnvironmentLookup &environment, bool dconfFlagsWritable);
