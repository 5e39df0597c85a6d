// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "confinement_linux.h"

#include "confined_libraries.h"
#include "confined_paths.h"
#include "confinement_socketcall.h"

#include <QLoggingCategory>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/landlock.h>
#include <linux/net.h>
#include <linux/openat2.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <seccomp.h>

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

enum class Rule : std::uint8_t { Added, NoSuchFolder, Refused };

Rule addRule(int ruleset, int target, __u64 rights)
{
    landlock_path_beneath_attr rule{};
    rule.allowed_access = rights;
    rule.parent_fd = target;
    return syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0 ? Rule::Added
                                                                                               : Rule::Refused;
}

// Grants reading beneath a path, if it exists here; false only when the
// kernel refuses the rule.
bool allowReadingBeneath(int ruleset, const std::string &path, __u64 rights)
{
    const FileDescriptor target(open(path.c_str(), O_PATH | O_CLOEXEC));
    struct stat status {};
    if (target.get() < 0 || fstat(target.get(), &status) != 0)
        return true;
    return addRule(ruleset, target.get(), S_ISDIR(status.st_mode) ? rights : rights & fileOnlyRights)
        != Rule::Refused;
}

// Grants writing beneath a folder of this user's, if there is one reached
// without any symbolic link: one planted at its path, or at a folder's
// above it, would lead the rule to a folder of another's choosing.
Rule allowWritingBeneath(int ruleset, const std::string &path, __u64 rights)
{
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const FileDescriptor target(static_cast<int>(syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how)));
    struct stat status {};
    if (target.get() < 0 || fstat(target.get(), &status) != 0 || status.st_uid != geteuid())
        return Rule::NoSuchFolder;
    return addRule(ruleset, target.get(), rights);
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
        rulesTaken = allowReadingBeneath(ruleset.get(), path, readRights & handled) && rulesTaken;
    const std::string dconfFlags = dconfFlagFolder(environmentValue);
    bool dconfFlagsWritable = false;
    for (const std::string &path : confinedWritablePaths(environmentValue)) {
        const Rule rule = allowWritingBeneath(ruleset.get(), path, writeRights & handled);
        rulesTaken = rule != Rule::Refused && rulesTaken;
        dconfFlagsWritable = dconfFlagsWritable || (rule == Rule::Added && path == dconfFlags);
    }
    if (!rulesTaken || syscall(SYS_landlock_restrict_self, ruleset.get(), 0) != 0) {
        qCDebug(lcConfinement, "files not confined: Landlock refused the rules (%s)", std::strerror(errno));
        return;
    }
    qCDebug(lcConfinement, "files confined with Landlock ABI %ld; threads running: %d", abi, threadCount());
    for (const LibrarySetting &setting : confinedLibrarySettings(environmentValue, dconfFlagsWritable)) {
        setenv(setting.name, setting.value, 1);
        qCDebug(lcConfinement, "libraries told %s=%s", setting.name, setting.value);
    }
}

// What the first filter refuses with EPERM, by name.  Rules take the
// running architecture's numbers, and libseccomp numbers each name again
// for the architecture a filter is for; a name that architecture lacks
// (truncate64 on every 64-bit one) adds nothing there.  Where socket and
// socketpair can also arrive through socketcall (s390x, ppc64el, 32-bit
// x86), libseccomp refuses socketcall's socket and socketpair as well,
// whatever their domain, since it cannot read their arguments.
struct RefusedCall
{
    const char *name;
    bool unlessUnix;
};

constexpr std::array refusedCalls{
    // Sockets other than AF_UNIX, which X, Wayland and D-Bus all use.
    RefusedCall{"socket", true},
    RefusedCall{"socketpair", true},
    // Starting programs.
    RefusedCall{"execve", false},
    RefusedCall{"execveat", false},
    // io_uring, which could open sockets around the socket rule.
    RefusedCall{"io_uring_setup", false},
    // Truncating a file by its path, which Landlock refuses only from ABI 3
    // on; the C library of a 32-bit architecture truncates through truncate64.
    RefusedCall{"truncate", false},
    RefusedCall{"truncate64", false},
};

// A filter for the architecture that allows every call its rules leave out;
// a call of another architecture (another ABI of this processor, or a
// program of another) gets the given action.
scmp_filter_ctx newFilter(std::uint32_t architecture, std::uint32_t otherArchitecture)
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter)
        return nullptr;
    int status = seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, otherArchitecture);
    if (architecture != SCMP_ARCH_NATIVE) {
        status = status ? status : seccomp_arch_remove(filter, SCMP_ARCH_NATIVE);
        status = status ? status : seccomp_arch_add(filter, architecture);
    }
    if (status != 0) {
        seccomp_release(filter);
        return nullptr;
    }
    return filter;
}

// The filter once its rules are in, or none if one of them was refused.
scmp_filter_ctx keptIf(scmp_filter_ctx filter, int status)
{
    if (status == 0)
        return filter;
    seccomp_release(filter);
    return nullptr;
}

scmp_filter_ctx refusedCallsFilter(std::uint32_t architecture)
{
    scmp_filter_ctx filter = newFilter(architecture, SCMP_ACT_ERRNO(EPERM));
    if (!filter)
        return nullptr;
    // The first argument, the domain, is anything but AF_UNIX.
    const scmp_arg_cmp notUnix{0, SCMP_CMP_NE, AF_UNIX, 0};
    int status = 0;
    for (const RefusedCall &call : refusedCalls) {
        // A name this libseccomp does not know would be a call left open.
        const int number = seccomp_syscall_resolve_name(call.name);
        status = status ? status : (number == __NR_SCMP_ERROR ? -ENOSYS : 0);
        status = status
            ? status
            : seccomp_rule_add_array(filter, SCMP_ACT_ERRNO(EPERM), number, call.unlessUnix ? 1 : 0, &notUnix);
    }
    return keptIf(filter, status);
}

scmp_filter_ctx socketCallTrapsFilter(std::uint32_t architecture)
{
    // The first filter decides the calls of other architectures.
    scmp_filter_ctx filter = newFilter(architecture, SCMP_ACT_ALLOW);
    if (!filter)
        return nullptr;
    const int socketCall = seccomp_syscall_resolve_name("socketcall");
    int status = 0;
    for (const int call : {SYS_SOCKET, SYS_SOCKETPAIR}) {
        const scmp_arg_cmp isCall{0, SCMP_CMP_EQ, static_cast<scmp_datum_t>(call), 0};
        status = status ? status : seccomp_rule_add_array(filter, SCMP_ACT_TRAP, socketCall, 1, &isCall);
    }
    return keptIf(filter, status);
}

// Loads a filter for the running architecture into every thread.
int loadFilter(scmp_filter_ctx filter)
{
    if (!filter)
        return -EINVAL;
    int status = seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1);
    status = status ? status : seccomp_load(filter);
    seccomp_release(filter);
    return status;
}

// A 16- or 32-bit number of a program libseccomp wrote for the
// architecture, in this machine's byte order: libseccomp writes it in the
// byte order of the architecture the filter is for.
template<typename Number>
Number inHostOrder(Number value, std::uint32_t architecture)
{
    const bool littleEndian = (architecture & __AUDIT_ARCH_LE) != 0;
    if (architecture == SCMP_ARCH_NATIVE || littleEndian == (std::endian::native == std::endian::little))
        return value;
    Number swapped = 0;
    for (std::size_t byte = 0; byte < sizeof value; ++byte)
        swapped = static_cast<Number>((swapped << 8) | ((value >> (8 * byte)) & 0xff));
    return swapped;
}

// The program libseccomp generates for a filter, which is released.
std::vector<sock_filter> exportedProgram(scmp_filter_ctx filter, std::uint32_t architecture)
{
    std::vector<sock_filter> program;
    int ends[2];
    if (!filter || pipe2(ends, O_CLOEXEC) != 0) {
        seccomp_release(filter);
        return program;
    }
    const int status = seccomp_export_bpf(filter, ends[1]);
    close(ends[1]);
    seccomp_release(filter);
    sock_filter instruction{};
    while (status == 0 && read(ends[0], &instruction, sizeof instruction) == sizeof instruction) {
        instruction.code = inHostOrder(instruction.code, architecture);
        instruction.k = inHostOrder(instruction.k, architecture);
        program.push_back(instruction);
    }
    close(ends[0]);
    return program;
}

void filterSystemCalls()
{
    int status = loadFilter(refusedCallsFilter(SCMP_ARCH_NATIVE));
    if (status != 0) {
        qCDebug(lcConfinement, "system calls not filtered: seccomp refused the filter (%s)", std::strerror(-status));
        return;
    }
    qCDebug(lcConfinement, "system calls filtered: sockets but AF_UNIX, execve, io_uring and truncate fail with EPERM");
    if (!redirectTrappedSocketCalls())
        return;
    status = loadFilter(socketCallTrapsFilter(SCMP_ARCH_NATIVE));
    if (status != 0)
        qCDebug(lcConfinement, "socketcall's sockets not made directly: seccomp refused the filter (%s)",
                std::strerror(-status));
    else
        qCDebug(lcConfinement, "socketcall's sockets made directly, where the filter checks their domain");
}

} // namespace

std::vector<sock_filter> refusedCallsProgram(std::uint32_t architecture)
{
    return exportedProgram(refusedCallsFilter(architecture), architecture);
}

std::vector<sock_filter> socketCallTrapsProgram(std::uint32_t architecture)
{
    return exportedProgram(socketCallTrapsFilter(architecture), architecture);
}

long socketCallDirectly(long call, const unsigned long *arguments)
{
    const int savedErrno = errno;
    long result = -ENOSYS;
    if (call == SYS_SOCKET)
        result = syscall(SYS_socket, arguments[0], arguments[1], arguments[2]);
    else if (call == SYS_SOCKETPAIR)
        result = syscall(SYS_socketpair, arguments[0], arguments[1], arguments[2], arguments[3]);
    if (result == -1)
        result = -errno;
    errno = savedErrno;
    return result;
}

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
