// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "confinement_linux.h"

#include "confined_paths.h"

#include <QLoggingCategory>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <linux/landlock.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcConfinement, "orvekta.confinement", QtWarningMsg)

// File rights newer than the oldest kernel headers the program builds with.
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif
#ifndef LANDLOCK_ACCESS_FS_IOCTL_DEV
#define LANDLOCK_ACCESS_FS_IOCTL_DEV (1ULL << 15)
#endif

std::uint64_t landlockFileRights(int abi)
{
    __u64 rights = (LANDLOCK_ACCESS_FS_MAKE_SYM << 1) - 1;
    if (abi >= 2)
        rights |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3)
        rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
    if (abi >= 5)
        rights |= LANDLOCK_ACCESS_FS_IOCTL_DEV;
    return rights;
}

namespace {

constexpr __u64 readRights = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
constexpr __u64 writeRights = readRights | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_MAKE_REG
    | LANDLOCK_ACCESS_FS_TRUNCATE;
// Rights that a rule on a file, rather than a folder, may carry.
constexpr __u64 fileOnlyRights = LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE
    | LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_TRUNCATE | LANDLOCK_ACCESS_FS_IOCTL_DEV;

// The ruleset's header alone, which every Landlock ABI takes.
struct RulesetAttributes
{
    __u64 handledAccessFs;
};

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Grants rights beneath a path, if it exists here; false only when the
// kernel refuses the rule.
bool allowBeneath(int ruleset, const std::string &path, __u64 rights)
{
    const FileDescriptor target(open(path.c_str(), O_PATH | O_CLOEXEC));
    struct stat status {};
    if (target.get() < 0 || fstat(target.get(), &status) != 0)
        return true;
    landlock_path_beneath_attr rule{};
    rule.allowed_access = S_ISDIR(status.st_mode) ? rights : rights & fileOnlyRights;
    rule.parent_fd = target.get();
    return syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
}

const char *environmentValue(const char *name)
{
    return std::getenv(name);
}

int threadCount()
{
    struct stat status {};
    return stat("/proc/self/task", &status) == 0 ? static_cast<int>(status.st_nlink) - 2 : -1;
}

void confineFiles()
{
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1) {
        qCDebug(lcConfinement, "files not confined: Landlock is unavailable (%s)", std::strerror(errno));
        return;
    }
    const __u64 handled = landlockFileRights(static_cast<int>(abi));
    const RulesetAttributes attributes{handled};
    const FileDescriptor ruleset(
        static_cast<int>(syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0)));
    if (ruleset.get() < 0) {
        qCDebug(lcConfinement, "files not confined: no Landlock ruleset (%s)", std::strerror(errno));
        return;
    }
    bool rulesTaken = true;
    for (const std::string &path : confinedReadablePaths(environmentValue))
        rulesTaken = allowBeneath(ruleset.get(), path, readRights & handled) && rulesTaken;
    for (const std::string &path : confinedWritablePaths(environmentValue))
        rulesTaken = allowBeneath(ruleset.get(), path, writeRights & handled) && rulesTaken;
    if (!rulesTaken || syscall(SYS_landlock_restrict_self, ruleset.get(), 0) != 0) {
        qCDebug(lcConfinement, "files not confined: Landlock refused the rules (%s)", std::strerror(errno));
        return;
    }
    qCDebug(lcConfinement, "files confined with Landlock ABI %ld; threads running: %d", abi, threadCount());
}

// Refused calls fail with EPERM rather than ending the process: sockets
// other than AF_UNIX (X, Wayland and D-Bus all use it), starting programs,
// io_uring, which could open sockets around the socket rule, and truncating
// a file by its path, which Landlock refuses only from ABI 3 on.  System
// calls of another architecture, which this program never makes, fail too.
void filterSystemCalls()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter)
        return;
    const uint32_t refuse = SCMP_ACT_ERRNO(EPERM);
    int status = seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1);
    status = status ? status : seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, refuse);
    // The first argument, the domain, is anything but AF_UNIX.
    const scmp_arg_cmp notUnix{0, SCMP_CMP_NE, AF_UNIX, 0};
    for (const int call : {SCMP_SYS(socket), SCMP_SYS(socketpair)})
        status = status ? status : seccomp_rule_add(filter, refuse, call, 1, notUnix);
    for (const int call : {SCMP_SYS(execve), SCMP_SYS(execveat), SCMP_SYS(io_uring_setup), SCMP_SYS(truncate)})
        status = status ? status : seccomp_rule_add(filter, refuse, call, 0);
    status = status ? status : seccomp_load(filter);
    seccomp_release(filter);
    if (status != 0) {
        qCDebug(lcConfinement, "system calls not filtered: seccomp refused the filter (%s)", std::strerror(-status));
        return;
    }
    qCDebug(lcConfinement, "system calls filtered: sockets but AF_UNIX, execve, io_uring and truncate fail with EPERM");
}

} // namespace

void confineProcess()
{
    // Both need the promise that no program started later gains privileges.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        qCDebug(lcConfinement, "not confined: no_new_privs refused (%s)", std::strerror(errno));
        return;
    }
    confineFiles();
    filterSystemCalls();
}
