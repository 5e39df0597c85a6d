// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "confined_paths.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace {

// Turns a fixed table and the environment, read only through the lookup passed in, into the path
// lists that the file confinement grants. For the readable list, foldersOf() first settles the
// per-user folders, then each table entry is joined to the folder its Base selects, or dropped
// when that folder is unknown. The colon-separated variables share one splitter, forEachEntry().
// Values from the environment count only when they begin with a slash, so no result depends on the
// working directory.
enum class Base : std::uint8_t { Root, Home, DataHome, ConfigHome, CacheHome };

// For Base::Root the path is absolute and used as it stands; for the other bases it has no leading
// slash, since one is put in when it is joined.
struct ReadablePath
{
    Base base;
    const char *path;
};

// /proc/self and the folders of XDG_DATA_DIRS and XDG_CONFIG_DIRS are added
// as this process and this session have them.
constexpr ReadablePath readablePaths[] = {
    {Base::Root, "/usr"},
    {Base::Root, "/lib"},
    {Base::Root, "/lib64"},
    {Base::Root, "/lib32"},
    {Base::Root, "/libx32"},
    {Base::Root, "/etc"},
    {Base::Root, "/var/cache/fontconfig"},
    {Base::Root, "/var/lib/dbus/machine-id"},
    {Base::Root, "/sys/devices/system/cpu"},
    {Base::Root, "/dev/null"},
    {Base::Root, "/dev/urandom"},
    {Base::Home, ".Xauthority"},
    {Base::Home, ".Xdefaults"},
    {Base::Home, ".Xresources"},
    {Base::Home, ".XCompose"},
    {Base::Home, ".icons"},
    {Base::Home, ".themes"},
    {Base::Home, ".fonts"},
    {Base::Home, ".fonts.conf"},
    {Base::Home, ".fonts.conf.d"},
    {Base::Home, ".fontconfig"},
    {Base::DataHome, "fonts"},
    {Base::DataHome, "icons"},
    {Base::DataHome, "themes"},
    {Base::ConfigHome, "fontconfig"},
    {Base::ConfigHome, "QtProject"},
    {Base::ConfigHome, "gtk-3.0"},
    {Base::ConfigHome, "kdeglobals"},
    {Base::ConfigHome, "ibus/bus"},
    {Base::CacheHome, "fontconfig"},
};

// Each folder is absolute or empty, and the three XDG folders are empty whenever home is.
struct Folders
{
    std::string home;
    std::string dataHome;
    std::string configHome;
    std::string cacheHome;
};

// An XDG folder from its variable, else from its default under the home
// folder; relative values are ignored, as the XDG rules ask.
std::string xdgFolder(const EnvironmentLookup &environment, const char *name, const std::string &fallback)
{
    const char *value = environment(name);
    // An empty value fails this test too, its first character being the terminator, and so takes
    // the fallback.
    if (value && value[0] == '/')
        return value;
    return fallback;
}

Folders foldersOf(const EnvironmentLookup &environment)
{
    Folders folders;
    const char *home = environment("HOME");
    if (home && home[0] == '/')
        folders.home = home;
    // Without an absolute HOME all four stay empty, even if an XDG variable is set, and every
    // per-user table entry drops out.
    if (folders.home.empty())
        return folders;
    folders.dataHome = xdgFolder(environment, "XDG_DATA_HOME", folders.home + "/.local/share");
    folders.configHome = xdgFolder(environment, "XDG_CONFIG_HOME", folders.home + "/.config");
    folders.cacheHome = xdgFolder(environment, "XDG_CACHE_HOME", folders.home + "/.cache");
    return folders;
}

const std::string &baseFolder(const Folders &folders, Base base)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string root;
    switch (base) {
    case Base::Home:
        return folders.home;
    case Base::DataHome:
        return folders.dataHome;
    case Base::ConfigHome:
        return folders.configHome;
    case Base::CacheHome:
        return folders.cacheHome;
    case Base::Root:
        break;
    }
    return root;
}

// Calls visit with each non-empty entry of a colon-separated list.
template<typename Visit>
void forEachEntry(const char *list, Visit visit)
{
    // A string_view must not be built from null, which an unset variable gives.
    std::string_view rest = list ? list : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        if (colon != 0)
            visit(rest.substr(0, colon));
        // With "/a::/b", "/a" is visited, the rest ":/b" starts with a colon and is skipped, then
        // "/b" is visited and the missing colon ends the loop.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
}

void appendFolderList(std::vector<std::string> &paths, const char *list)
{
    forEachEntry(list, [&paths](std::string_view folder) {
        // front() needs a non-empty entry, which forEachEntry() guarantees.
        if (folder.front() == '/')
            paths.emplace_back(folder);
    });
}

} // namespace

std::vector<std::string> confinedReadablePaths(const EnvironmentLookup &environment)
{
    const Folders folders = foldersOf(environment);
    std::vector<std::string> paths;
    for (const ReadablePath &readable : readablePaths) {
        // Root entries skip the join: their base folder is empty, which the other branch takes as
        // unknown. With home "/home/u", ".icons" becomes "/home/u/.icons".
        if (readable.base == Base::Root)
            paths.emplace_back(readable.path);
        else if (const std::string &base = baseFolder(folders, readable.base); !base.empty())
            paths.push_back(base + '/' + readable.path);
    }
    // The process's own /proc entries: memory maps, status, its threads.
    paths.emplace_back("/proc/self");
    if (const char *xauthority = environment("XAUTHORITY"); xauthority && xauthority[0] == '/')
        paths.emplace_back(xauthority);
    appendFolderList(paths, environment("XDG_DATA_DIRS"));
    appendFolderList(paths, environment("XDG_CONFIG_DIRS"));
    return paths;
}

std::string dconfFlagFolder(const EnvironmentLookup &environment)
{
    const char *runtime = environment("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/')
        return {};
    return std::string(runtime) + "/dconf";
}

std::vector<std::string> confinedWritablePaths(const EnvironmentLookup &environment)
{
    std::vector<std::string> paths;
    // confineFiles() compares the granted paths with dconfFlagFolder()'s result to learn whether
    // dconf can write, so this string must go in unchanged.
    if (std::string flags = dconfFlagFolder(environment); !flags.empty())
        paths.push_back(std::move(flags));
#ifdef ORVEKTA_SANITIZER_REPORTS
    constexpr std::string_view key = "log_path=";
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        forEachEntry(environment(name), [&paths, key](std::string_view option) {
            if (!option.starts_with(key))
                return;
            const std::string_view logPath = option.substr(key.size());
            // The sanitizers add the process id to log_path, so the folder is granted rather than
            // one file: "/tmp/r/asan" gives "/tmp/r".
            const std::size_t slash = logPath.rfind('/');
            if (logPath.front() == '/' && slash > 0)
                paths.emplace_back(logPath.substr(0, slash));
        });
    }
#endif
    return paths;
}
