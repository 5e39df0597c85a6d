// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <vector>

// Reads one environment variable; null when it is unset.
using EnvironmentLookup = std::function<const char *(const char *name)>;

// What a confined program may still read: the system's libraries, plugins,
// fonts, locales and configuration, and the few per-user files that
// fontconfig, X, the icon and desktop themes and the input method consult.
// Paths are absolute; whether they exist is left to the caller.
std::vector<std::string> confinedReadablePaths(const EnvironmentLookup &environment);

// The folder of dconf's flag files in the session's runtime folder
// (XDG_RUNTIME_DIR/dconf): dconf-service marks a file there when the
// settings change, and each program keeps its own open.  Empty without an
// absolute XDG_RUNTIME_DIR, where GLib would take a folder in the home.
std::string dconfFlagFolder(const EnvironmentLookup &environment);

// Folders a confined program may still create and write files in: dconf's
// flag folder, and those a sanitized build writes its reports to (log_path
// in ASAN_OPTIONS and UBSAN_OPTIONS).
std::vector<std::string> confinedWritablePaths(const EnvironmentLookup &environment);
