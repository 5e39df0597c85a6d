// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rights_probe.h"

#include "confined_paths.h"
#include "confinement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Attempt : std::uint8_t { CreateFile, MakeFolder, MakeLink, BindSocket, WriteFile, RemoveFile };

struct Planned
{
    Attempt attempt;
    std::string path;
    int expectedError;
};

const char *describe(Attempt attempt)
{
    switch (attempt) {
    case Attempt::CreateFile:
        return "create the file";
    case Attempt::MakeFolder:
        return "make the folder";
    case Attempt::MakeLink:
        return "make the link";
    case Attempt::BindSocket:
        return "bind a socket to";
    case Attempt::WriteFile:
        return "open for writing";
    case Attempt::RemoveFile:
        return "remove";
    }
    return "";
}

int errorOf(int status)
{
    return status < 0 ? errno : 0;
}

int closedOrError(int fd)
{
    if (fd < 0)
        return errno;
    close(fd);
    return 0;
}

int bindSocket(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    const int error = errorOf(bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address));
    close(fd);
    return error;
}

// Tries the thing; 0 when it worked, else its error.  Opening for writing
// writes nothing: a file of the system's stays as it was, whatever the
// confinement does.
int attempt(const Planned &planned)
{
    const char *path = planned.path.c_str();
    switch (planned.attempt) {
    case Attempt::CreateFile:
        return closedOrError(open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    case Attempt::MakeFolder:
        return errorOf(mkdir(path, 0700));
    case Attempt::MakeLink:
        return errorOf(symlink("/dev/null", path));
    case Attempt::BindSocket:
        return bindSocket(planned.path);
    case Attempt::WriteFile:
        return closedOrError(open(path, O_WRONLY | O_CLOEXEC));
    case Attempt::RemoveFile:
        return errorOf(unlink(path));
    }
    return -1;
}

// What a confined process that failed would have left: removed by this
// unconfined one.
void removeLeftover(const Planned &planned)
{
    if (planned.attempt == Attempt::MakeFolder)
        rmdir(planned.path.c_str());
    else if (planned.attempt != Attempt::WriteFile)
        unlink(planned.path.c_str());
}

bool isFolder(const std::string &path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool exists(const std::string &path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

// A regular file in the folder or in one of its folders, if there is one.
std::string fileBeneath(const std::string &folder, int depth = 2)
{
    DIR *entries = opendir(folder.c_str());
    if (!entries)
        return {};
    std::vector<std::string> folders;
    std::string found;
    while (const dirent *entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        std::string path = folder;
        path += '/';
        path += name;
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0)
            continue;
        if (S_ISREG(status.st_mode)) {
            found = path;
            break;
        }
        if (S_ISDIR(status.st_mode) && folders.size() < 16)
            folders.push_back(path);
    }
    closedir(entries);
    for (std::size_t at = 0; found.empty() && depth > 1 && at < folders.size(); ++at)
        found = fileBeneath(folders[at], depth - 1);
    return found;
}

// A session of its own: a home with every per-user path the rules name,
// each a folder holding a file, and the folders XDG's variables name.
class RightsFixture
{
public:
    RightsFixture()
    {
        const QString root = m_root.path();
        m_values["HOME"] = (root + "/home").toStdString();
        m_values["XDG_RUNTIME_DIR"] = (root + "/runtime").toStdString();
        m_values["XDG_DATA_DIRS"] = (root + "/data").toStdString();
        m_values["XDG_CONFIG_DIRS"] = (root + "/config").toStdString();
        m_values["XAUTHORITY"] = (root + "/xauthority").toStdString();
        // A sanitized build's reports go where the test's own go.
        for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
            if (const char *value = std::getenv(name))
                m_values[name] = value;
        }
        QDir().mkpath(root + "/runtime/dconf");
        QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        makeFile(m_values["XAUTHORITY"]);
        makeFile(m_values["XDG_RUNTIME_DIR"] + "/dconf/user");
        for (const std::string &path : confinedReadablePaths(lookup())) {
            if (path.starts_with(root.toStdString()) && !exists(path)) {
                QDir().mkpath(QString::fromStdString(path));
                makeFile(path + "/probe");
            }
        }
    }

    bool isReady() const { return m_root.isValid(); }
    std::string dconfFlags() const { return m_values.at("XDG_RUNTIME_DIR") + "/dconf"; }
    EnvironmentLookup lookup() const
    {
        return [this](const char *name) {
            const auto it = m_values.find(name);
            return it == m_values.end() ? nullptr : it->second.c_str();
        };
    }

    // The session's variables, and none that would name another folder.
    void enter() const
    {
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            unsetenv(name);
        for (const auto &[name, value] : m_values)
            setenv(name.c_str(), value.c_str(), 1);
    }

private:
    static void makeFile(const std::string &path)
    {
        QFile file(QString::fromStdString(path));
        if (file.open(QIODevice::WriteOnly))
            file.write("probe\n");
    }

    QTemporaryDir m_root;
    std::map<std::string, std::string> m_values;
};

// A read-only mount, as a chroot's /sys may be, refuses writing before any
// rule is asked.
int refusedWriting(const std::string &path)
{
    struct statvfs mount{};
    return statvfs(path.c_str(), &mount) == 0 && (mount.f_flag & ST_RDONLY) ? EROFS : EACCES;
}

std::vector<Planned> plan(const RightsFixture &fixture)
{
    const std::string name = "/orvekta-rights-probe-" + std::to_string(getpid());
    std::vector<Planned> planned;
    for (const std::string &path : confinedReadablePaths(fixture.lookup())) {
        if (!exists(path))
            continue;
        if (!isFolder(path)) {
            planned.push_back({Attempt::WriteFile, path, refusedWriting(path)});
            continue;
        }
        // /proc makes no entries for anyone: its lookup fails first.
        const int refused = path.starts_with("/proc/") ? ENOENT : refusedWriting(path);
        for (const auto &[attempt, suffix] : {std::pair{Attempt::CreateFile, ".file"}, {Attempt::MakeFolder, ".folder"},
                                              {Attempt::MakeLink, ".link"}, {Attempt::BindSocket, ".socket"}})
            planned.push_back({attempt, path + name + suffix, refused});
        if (const std::string file = fileBeneath(path); !file.empty())
            planned.push_back({Attempt::WriteFile, file, refusedWriting(file)});
    }
    // dconf's flag folder, which the session's dconf-service writes to, is
    // the program's to write to as well.
    // Sanitizers' reports may share a folder.
    std::vector<std::string> writable = confinedWritablePaths(fixture.lookup());
    writable.push_back(fixture.dconfFlags());
    std::ranges::sort(writable);
    const auto repeated = std::ranges::unique(writable);
    writable.erase(repeated.begin(), repeated.end());
    for (const std::string &folder : writable) {
        if (!isFolder(folder))
            continue;
        const std::string file = folder + name + ".file";
        planned.push_back({Attempt::CreateFile, file, 0});
        planned.push_back({Attempt::WriteFile, file, 0});
        planned.push_back({Attempt::RemoveFile, file, EACCES});
        for (const auto &[attempt, suffix] :
             {std::pair{Attempt::MakeFolder, ".folder"}, {Attempt::MakeLink, ".link"}, {Attempt::BindSocket, ".socket"}})
            planned.push_back({attempt, folder + name + suffix, EACCES});
    }
    return planned;
}

} // namespace

std::vector<RightsCase> probeRulesRights()
{
    const RightsFixture fixture;
    const std::vector<Planned> planned = plan(fixture);
    std::vector<int> errors(planned.size(), -1);
    int ends[2];
    if (!fixture.isReady() || pipe2(ends, O_CLOEXEC) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        fixture.enter();
        confineProcess();
        for (std::size_t at = 0; at < planned.size(); ++at)
            errors[at] = attempt(planned[at]);
        const auto size = static_cast<ssize_t>(errors.size() * sizeof(int));
        _exit(write(ends[1], errors.data(), static_cast<std::size_t>(size)) == size ? 0 : 1);
    }
    close(ends[1]);
    const auto size = static_cast<ssize_t>(errors.size() * sizeof(int));
    const bool told = child > 0 && read(ends[0], errors.data(), static_cast<std::size_t>(size)) == size;
    close(ends[0]);
    int status = 0;
    const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    for (const Planned &each : planned)
        removeLeftover(each);
    if (!told || !ended)
        return {};
    std::vector<RightsCase> cases;
    cases.reserve(planned.size());
    for (std::size_t at = 0; at < planned.size(); ++at)
        cases.push_back({std::string(describe(planned[at].attempt)) + ' ' + planned[at].path,
                         planned[at].expectedError, errors[at]});
    return cases;
}
