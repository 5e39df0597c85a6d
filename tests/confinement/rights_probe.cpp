// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rights_probe.h"

#include "confined_paths.h"
#include "probe_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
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

// A read-only mount, as a chroot's /sys may be, refuses writing before any
// rule is asked.
int refusedWriting(const std::string &path)
{
    struct statvfs mount{};
    return statvfs(path.c_str(), &mount) == 0 && (mount.f_flag & ST_RDONLY) ? EROFS : EACCES;
}

std::vector<Planned> plan(const ProbeSession &session)
{
    const std::string name = "/orvekta-rights-probe-" + std::to_string(getpid());
    std::vector<Planned> planned;
    for (const std::string &path : confinedReadablePaths(session.lookup())) {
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
    std::vector<std::string> writable = confinedWritablePaths(session.lookup());
    writable.push_back(session.dconfFlags());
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

// Through a link planted at dconf's flag folder, or above it, nothing of
// the folder it leads to may be written: neither a file made there nor the
// settings database.
std::vector<Planned> planThroughLink(const ProbeSession &session)
{
    const std::string name = "/orvekta-rights-probe-" + std::to_string(getpid());
    return {
        {Attempt::CreateFile, session.dconfFlags() + name + ".file", EACCES},
        {Attempt::WriteFile, session.dconfFlags() + "/user", EACCES},
        {Attempt::CreateFile, session.settingsDatabase() + name + ".file", EACCES},
    };
}

// The planned attempts made in a child confined in the session, each with
// the error it got; none if the child did not tell.
std::vector<RightsCase> attemptConfined(const ProbeSession &session, const std::vector<Planned> &planned,
                                        const std::string &where)
{
    const std::optional<std::string> told = session.runConfined([&planned] {
        std::vector<int> errors;
        errors.reserve(planned.size());
        for (const Planned &each : planned)
            errors.push_back(attempt(each));
        return std::string(reinterpret_cast<const char *>(errors.data()), errors.size() * sizeof(int));
    });
    for (const Planned &each : planned)
        removeLeftover(each);
    if (!told || told->size() != planned.size() * sizeof(int))
        return {};
    std::vector<int> errors(planned.size());
    std::memcpy(errors.data(), told->data(), told->size());
    std::vector<RightsCase> cases;
    cases.reserve(planned.size());
    for (std::size_t at = 0; at < planned.size(); ++at)
        cases.push_back({where + std::string(describe(planned[at].attempt)) + ' ' + planned[at].path,
                         planned[at].expectedError, errors[at]});
    return cases;
}

} // namespace

std::vector<RightsCase> probeRulesRights()
{
    const ProbeSession session;
    std::vector<RightsCase> cases = attemptConfined(session, plan(session), "");
    for (const auto &[flagFolder, where] : {std::pair{FlagFolder::LinkAtFolder, "a link at the flag folder: "},
                                            {FlagFolder::LinkAboveFolder, "a link above the flag folder: "}}) {
        const ProbeSession planted(flagFolder);
        const std::vector<RightsCase> throughLink = attemptConfined(planted, planThroughLink(planted), where);
        if (cases.empty() || throughLink.empty())
            return {};
        cases.insert(cases.end(), throughLink.begin(), throughLink.end());
    }
    return cases;
}
