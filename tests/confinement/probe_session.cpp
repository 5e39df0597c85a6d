// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "probe_session.h"

#include "confinement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// stat follows symbolic links, so a path through a planted link counts as there when what the link
// leads to is there, and a dangling link counts as missing.
bool exists(const std::string &path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

bool makeFile(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write("probe\n") == 6;
}

bool makeLink(const std::string &target, const std::string &path)
{
    return symlink(target.c_str(), path.c_str()) == 0;
}

} // namespace

ProbeSession::ProbeSession(FlagFolder flagFolder)
{
    // Reached without a symbolic link, as a login's runtime folder is.
    const std::string root = QFileInfo(m_root.path()).canonicalFilePath().toStdString();
    m_values["HOME"] = root + "/home";
    // With LinkAboveFolder the variable names a path of its own beside the real runtime folder,
    // which is made all the same; the link is planted there further down.
    m_values["XDG_RUNTIME_DIR"] = root + (flagFolder == FlagFolder::LinkAboveFolder ? "/runtime-link" : "/runtime");
    m_values["XDG_DATA_DIRS"] = root + "/data";
    m_values["XDG_CONFIG_DIRS"] = root + "/config";
    m_values["XAUTHORITY"] = root + "/xauthority";
    // A sanitized build's reports go where the test's own go.
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char *value = std::getenv(name))
            m_values[name] = value;
    }
    const QString runtimeFolder = QString::fromStdString(root + "/runtime");
    // The database folder and its user file come before the switch, because both links lead to
    // them and the check after it looks for that file through the flag folder's path.
    m_ready = QDir().mkpath(runtimeFolder) && QDir().mkpath(QString::fromStdString(settingsDatabase()))
            && QFile::setPermissions(runtimeFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
            && makeFile(m_values["XAUTHORITY"]) && makeFile(settingsDatabase() + "/user");
    switch (flagFolder) {
    case FlagFolder::Folder:
        m_ready = m_ready && QDir().mkpath(QString::fromStdString(dconfFlags())) && makeFile(dconfFlags() + "/user");
        break;
    case FlagFolder::Missing:
        break;
    case FlagFolder::LinkAtFolder:
        m_ready = m_ready && makeLink(settingsDatabase(), dconfFlags());
        break;
    case FlagFolder::LinkAboveFolder:
        // The link leads to .config, not to .config/dconf: dconfFlags() adds /dconf itself, so
        // runtime-link/dconf/user is the database's own user file.
        m_ready = m_ready && makeLink(m_values["HOME"] + "/.config", runtime());
        break;
    }
    // Unconfined, the flag folder's path leads where the session has it.
    m_ready = m_ready && exists(dconfFlags() + "/user") == (flagFolder != FlagFolder::Missing);
    // Only paths under the session's root are filled in, so the system's own folders stay
    // untouched; what was made above, such as the authority file, is kept.
    for (const std::string &path : confinedReadablePaths(lookup())) {
        if (path.starts_with(root) && !exists(path)) {
            QDir().mkpath(QString::fromStdString(path));
            makeFile(path + "/probe");
        }
    }
}

// The pointers handed out belong to m_values: they hold only while the session lives and the
// variable is not set anew. An unset name gives null.
EnvironmentLookup ProbeSession::lookup() const
{
    return [this](const char *name) {
        const auto it = m_values.find(name);
        return it == m_values.end() ? nullptr : it->second.c_str();
    };
}

// The session's variables, and none that would name another folder or
// choose another GSettings backend.
void ProbeSession::enter() const
{
    // Cleared before the session's values are set, so that a GSETTINGS_BACKEND given through
    // setVariable survives.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "GSETTINGS_BACKEND",
                             "MESA_SHADER_CACHE_DISABLE"})
        unsetenv(name);
    for (const auto &[name, value] : m_values)
        setenv(name.c_str(), value.c_str(), 1);
}

std::optional<std::string> ProbeSession::runConfined(const std::function<std::string()> &work) const
{
    int ends[2];
    if (!isReady() || pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        enter();
        confineProcess();
        const std::string told = work();
        // _exit ends the child without unwinding, so its copy of the session does not remove the
        // folders the parent still uses. A short write gives status 1.
        _exit(write(ends[1], told.data(), told.size()) == static_cast<ssize_t>(told.size()) ? 0 : 1);
    }
    // While the parent held this end open, its read would never meet the end of the data.
    close(ends[1]);
    std::string told;
    char buffer[4096];
    // Read to the end before waiting, since a child with more to tell than the pipe holds would
    // block. A failed fork skips the loop.
    for (ssize_t length; child > 0 && (length = read(ends[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, static_cast<std::size_t>(length));
    close(ends[0]);
    int status = 0;
    const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ended)
        return std::nullopt;
    return told;
}
