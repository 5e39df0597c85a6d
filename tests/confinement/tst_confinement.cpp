// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The confinement as the program puts it on, before Qt starts: each
// forbidden thing is tried once before and once after, and must work
// before and fail after with the error the kernel gives; what a window
// loads later (a fallback font, the calendar popup) must still work.  The
// system call filters are also built, not loaded, for every architecture
// libseccomp knows and run over that architecture's calls the way its
// kernel runs them, so that each is checked on any machine, and under
// qemu's user emulation, where no filter can be loaded.

#include "confined_paths.h"
#include "confinement_linux.h"
#include "confinement_socketcall.h"
#include "date_time_picker.h"
#include "factorial3.h"
#include "library_settings_probe.h"
#include "rights_probe.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QGlyphRun>
#include <QLineEdit>
#include <QMap>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <cerrno>
#include <cstdint>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/net.h>
#include <linux/seccomp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <seccomp.h>

namespace {

enum class Probe : std::uint8_t { ReadHomeFile, CreateTmpFile, TruncateHomeFile, ConnectTcp, StartProgram };

// Each forbidden thing, and the error the kernel gives a confined process:
// Landlock refuses files with EACCES, the seccomp filter calls with EPERM.
struct ProbeCase
{
    Probe probe;
    const char *name;
    int confinedError;
};

constexpr std::array probeCases{
    ProbeCase{Probe::ReadHomeFile, "read a file in the home folder", EACCES},
    ProbeCase{Probe::CreateTmpFile, "create a file in /tmp", EACCES},
    ProbeCase{Probe::TruncateHomeFile, "truncate a file in the home folder by its path", EPERM},
    ProbeCase{Probe::ConnectTcp, "TCP connect to 127.0.0.1", EPERM},
    ProbeCase{Probe::StartProgram, "execve /bin/true", EPERM},
};

// What the probes aim at, made before the process is confined: a file in
// the home folder and a TCP listener on the loopback address.
class ProbeTargets
{
public:
    ProbeTargets()
        : m_homeFile(QDir::home().filePath(".orvekta-confinement-probe-%1").arg(getpid()).toStdString())
        , m_tmpFile(QStringLiteral("/tmp/orvekta-confinement-probe-%1").arg(getpid()).toStdString())
    {
        const int fd = open(m_homeFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0)
            close(fd);
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof m_address;
        if (bind(m_listener, reinterpret_cast<sockaddr *>(&m_address), sizeof m_address) != 0
            || listen(m_listener, 4) != 0
            || getsockname(m_listener, reinterpret_cast<sockaddr *>(&m_address), &length) != 0) {
            close(m_listener);
            m_listener = -1;
        }
    }
    ~ProbeTargets()
    {
        unlink(m_homeFile.c_str());
        unlink(m_tmpFile.c_str());
        close(m_listener);
    }
    ProbeTargets(const ProbeTargets &) = delete;
    ProbeTargets &operator=(const ProbeTargets &) = delete;

    bool isReady() const { return m_listener >= 0 && access(m_homeFile.c_str(), R_OK) == 0; }

    // Takes the connections the listener has been offered; their count.
    int acceptAll() const
    {
        int count = 0;
        for (int fd; (fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ++count)
            close(fd);
        return count;
    }

    // Tries the thing; 0 when it worked, else the error it failed with.
    int attempt(Probe probe) const
    {
        switch (probe) {
        case Probe::ReadHomeFile:
            return closedOrError(open(m_homeFile.c_str(), O_RDONLY | O_CLOEXEC));
        case Probe::CreateTmpFile: {
            const int error = closedOrError(open(m_tmpFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            unlink(m_tmpFile.c_str());
            return error;
        }
        case Probe::TruncateHomeFile:
            return truncate(m_homeFile.c_str(), 0) == 0 ? 0 : errno;
        case Probe::ConnectTcp: {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return errno;
            const int status = ::connect(fd, reinterpret_cast<const sockaddr *>(&m_address), sizeof m_address);
            const int error = status == 0 ? 0 : errno;
            close(fd);
            return error;
        }
        case Probe::StartProgram:
            return startTrue();
        }
        return -1;
    }

private:
    static int closedOrError(int fd)
    {
        if (fd < 0)
            return errno;
        close(fd);
        return 0;
    }

    // Starts /bin/true in a child; the child passes on execve's error.
    static int startTrue()
    {
        const pid_t child = fork();
        if (child == 0) {
            char *const arguments[] = {const_cast<char *>("true"), nullptr};
            execve("/bin/true", arguments, environ);
            _exit(errno);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    std::string m_homeFile;
    std::string m_tmpFile;
    sockaddr_in m_address{};
    int m_listener = -1;
};

// Files are refused by Landlock, sockets and programs by seccomp; false when
// the kernel has not the one that refuses this probe.
bool kernelConfines(Probe probe)
{
    if (probe == Probe::ReadHomeFile || probe == Probe::CreateTmpFile)
        return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) >= 1;
    return prctl(PR_GET_SECCOMP) >= 0 || errno != EINVAL;
}

bool isLittleEndian(std::uint32_t architecture)
{
    return (architecture & __AUDIT_ARCH_LE) != 0;
}

// A system call as a seccomp filter sees it.
struct SystemCall
{
    std::uint32_t architecture;
    int number;
    std::array<std::uint64_t, 6> arguments;
};

// The 32-bit word at a byte offset into the call's seccomp_data, laid out
// in the byte order of the call's architecture.
std::optional<std::uint32_t> dataWord(const SystemCall &call, std::uint32_t offset)
{
    if (offset == offsetof(seccomp_data, nr))
        return static_cast<std::uint32_t>(call.number);
    if (offset == offsetof(seccomp_data, arch))
        return call.architecture;
    const std::uint32_t first = offsetof(seccomp_data, args);
    if (offset < first || offset >= sizeof(seccomp_data) || offset % 4 != 0)
        return std::nullopt;
    const std::uint64_t argument = call.arguments[(offset - first) / 8];
    const bool lowerAddress = (offset - first) % 8 == 0;
    return static_cast<std::uint32_t>(lowerAddress == isLittleEndian(call.architecture) ? argument : argument >> 32);
}

// Runs a filter's classic BPF program over a call, as the kernel does: the
// action it returns, or none for an instruction libseccomp does not emit.
std::optional<std::uint32_t> runFilter(const std::vector<sock_filter> &program, const SystemCall &call)
{
    std::uint32_t accumulator = 0;
    for (std::size_t at = 0; at < program.size(); ++at) {
        const sock_filter &instruction = program[at];
        const auto jump = [&](bool taken) { at += taken ? instruction.jt : instruction.jf; };
        switch (instruction.code) {
        case BPF_LD | BPF_W | BPF_ABS: {
            const std::optional<std::uint32_t> word = dataWord(call, instruction.k);
            if (!word)
                return std::nullopt;
            accumulator = *word;
            break;
        }
        case BPF_ALU | BPF_AND | BPF_K:
            accumulator &= instruction.k;
            break;
        case BPF_JMP | BPF_JA:
            at += instruction.k;
            break;
        case BPF_JMP | BPF_JEQ | BPF_K:
            jump(accumulator == instruction.k);
            break;
        case BPF_JMP | BPF_JGT | BPF_K:
            jump(accumulator > instruction.k);
            break;
        case BPF_JMP | BPF_JGE | BPF_K:
            jump(accumulator >= instruction.k);
            break;
        case BPF_JMP | BPF_JSET | BPF_K:
            jump((accumulator & instruction.k) != 0);
            break;
        case BPF_RET | BPF_K:
            return instruction.k;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Of the actions two stacked filters return, the one the kernel takes.
std::uint32_t strongerAction(std::uint32_t first, std::uint32_t second)
{
    const auto strength = [](std::uint32_t action) { return static_cast<std::int32_t>(action & SECCOMP_RET_ACTION_FULL); };
    return strength(first) <= strength(second) ? first : second;
}

enum class Verdict : std::uint8_t { Allowed, Refused, Trapped };

std::uint32_t actionOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Allowed:
        return SCMP_ACT_ALLOW;
    case Verdict::Refused:
        return SCMP_ACT_ERRNO(EPERM);
    case Verdict::Trapped:
        return SCMP_ACT_TRAP;
    }
    return 0;
}

// Calls and what the two filters together must make of them, on every
// architecture that has the call; the first filter alone must never let
// socketcall make a socket, since that argument block is out of its reach.
struct CallCase
{
    const char *name;
    std::array<std::uint64_t, 6> arguments;
    Verdict verdict;
};

constexpr std::uint64_t block = 0x10000; // an argument block, never read
constexpr auto atFdCwd = static_cast<std::uint64_t>(AT_FDCWD);
constexpr std::array callCases{
    CallCase{"socket", {AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0}, Verdict::Allowed},
    CallCase{"socket", {AF_INET, SOCK_STREAM, 0}, Verdict::Refused},
    CallCase{"socket", {AF_INET6, SOCK_DGRAM, 0}, Verdict::Refused},
    CallCase{"socket", {AF_NETLINK, SOCK_RAW, 0}, Verdict::Refused},
    CallCase{"socketpair", {AF_UNIX, SOCK_STREAM, 0, block}, Verdict::Allowed},
    CallCase{"socketpair", {AF_INET, SOCK_STREAM, 0, block}, Verdict::Refused},
    CallCase{"socketcall", {SYS_SOCKET, block}, Verdict::Trapped},
    CallCase{"socketcall", {SYS_SOCKETPAIR, block}, Verdict::Trapped},
    CallCase{"socketcall", {SYS_CONNECT, block}, Verdict::Allowed},
    CallCase{"execve", {block, block, block}, Verdict::Refused},
    CallCase{"execveat", {atFdCwd, block, block, block, 0}, Verdict::Refused},
    CallCase{"io_uring_setup", {8, block}, Verdict::Refused},
    CallCase{"truncate", {block, 0}, Verdict::Refused},
    CallCase{"truncate64", {block, 0, 0}, Verdict::Refused},
    CallCase{"connect", {3, block, 16}, Verdict::Allowed},
    CallCase{"read", {0, block, 1}, Verdict::Allowed},
    CallCase{"open", {block, O_RDONLY}, Verdict::Allowed},
    CallCase{"openat", {atFdCwd, block, O_RDONLY}, Verdict::Allowed},
};

// Every architecture name libseccomp has had; this one may not know all.
constexpr std::array architectureNames{
    "x86", "x86_64", "x32", "arm", "aarch64", "loongarch64", "m68k", "mips", "mipsel", "mips64", "mipsel64",
    "mips64n32", "mipsel64n32", "parisc", "parisc64", "ppc", "ppc64", "ppc64le", "s390", "s390x", "riscv64",
    "sh", "sheb",
};

using Environment = QMap<QString, QString>;

std::map<std::string, std::string> valuesOf(const Environment &environment)
{
    std::map<std::string, std::string> values;
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        values[it.key().toStdString()] = it.value().toStdString();
    return values;
}

EnvironmentLookup lookupIn(const std::map<std::string, std::string> &values)
{
    return [&values](const char *name) {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

// True when a confined process could read the file through one of the paths.
bool covers(const std::vector<std::string> &paths, const QString &file)
{
    const std::string name = file.toStdString();
    return std::ranges::any_of(paths, [&name](const std::string &path) {
        return name == path || name.starts_with(path + '/');
    });
}

struct Unconfined
{
    std::array<int, probeCases.size()> errors{};
    int connections = 0;
};

} // namespace

Q_DECLARE_METATYPE(Probe)

class ConfinementTest : public QObject
{
    Q_OBJECT

public:
    ConfinementTest(const ProbeTargets &targets, const Unconfined &unconfined, const std::vector<RightsCase> &rights,
                    const std::vector<LibrarySettingCase> &librarySettings)
        : m_targets(targets), m_unconfined(unconfined), m_rights(rights), m_librarySettings(librarySettings)
    {
    }

private slots:
    void initTestCase();
    void fileRightsFollowTheKernelsAbi_data();
    void fileRightsFollowTheKernelsAbi();
    void readablePathsKeepTheHomeOut_data();
    void readablePathsKeepTheHomeOut();
    void writablePathsAreTheSessionsFlags_data();
    void writablePathsAreTheSessionsFlags();
    void rulesGrantOnlyTheirRights_data();
    void rulesGrantOnlyTheirRights();
    void librariesKeepTheUsersChoice_data();
    void librariesKeepTheUsersChoice();
    void forbiddenThingsFail_data();
    void forbiddenThingsFail();
    void filtersHoldOnEveryArchitecture_data();
    void filtersHoldOnEveryArchitecture();
    void trappedSocketCallsAreMadeDirectly_data();
    void trappedSocketCallsAreMadeDirectly();
    void pastedCharacterHasAFallbackGlyph();
    void calendarPopupOpens();
    void cleanupTestCase();

private:
    const ProbeTargets &m_targets;
    const Unconfined &m_unconfined;
    const std::vector<RightsCase> &m_rights;
    const std::vector<LibrarySettingCase> &m_librarySettings;
};

void ConfinementTest::initTestCase()
{
    QVERIFY2(m_targets.isReady(), "the probe's file or listener could not be made");
    initializeWindowUnit();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void ConfinementTest::cleanupTestCase()
{
    finalizeWindowUnit();
}

// The rights as the kernel's documentation numbers them: 13 in ABI 1, then
// refer (2), truncate (3) and ioctl on devices (5); 4, 6 and 7 add none.
void ConfinementTest::fileRightsFollowTheKernelsAbi_data()
{
    QTest::addColumn<int>("abi");
    QTest::addColumn<quint64>("rights");

    QTest::newRow("1") << 1 << quint64(0x1fff);
    QTest::newRow("2") << 2 << quint64(0x3fff);
    QTest::newRow("3") << 3 << quint64(0x7fff);
    QTest::newRow("4") << 4 << quint64(0x7fff);
    QTest::newRow("5") << 5 << quint64(0xffff);
    QTest::newRow("7") << 7 << quint64(0xffff);
}

void ConfinementTest::fileRightsFollowTheKernelsAbi()
{
    QFETCH(int, abi);
    QFETCH(quint64, rights);

    QCOMPARE(quint64(landlockFileRights(abi)), rights);
}

void ConfinementTest::readablePathsKeepTheHomeOut_data()
{
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QStringList>("readable");
    QTest::addColumn<QStringList>("unreadable");

    const QStringList secrets{"/home/u/.ssh/id_ed25519", "/home/u/Documents/plan.odt", "/home/u/.bash_history",
                              "/home/u/.config/secret.conf", "/home/u/.local/share/keyrings/login.keyring",
                              "/home/u/.cache/thumbnails/a.png"};
    QTest::newRow("defaults") << Environment{{"HOME", "/home/u"}}
                              << QStringList{"/usr/share/fonts/a.ttf", "/etc/fonts/fonts.conf",
                                             "/home/u/.local/share/fonts/b.ttf", "/home/u/.config/fontconfig/fonts.conf",
                                             "/home/u/.cache/fontconfig/c.cache-8", "/home/u/.Xauthority",
                                             "/home/u/.icons/default/index.theme", "/home/u/.config/ibus/bus/id-unix-0"}
                              << secrets;
    QTest::newRow("XDG folders") << Environment{{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"},
                                                {"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "/cache"}}
                                 << QStringList{"/cfg/fontconfig/fonts.conf", "/data/icons/x.png", "/cache/fontconfig/c"}
                                 << secrets + QStringList{"/home/u/.config/fontconfig/fonts.conf", "/cfg/secret",
                                                          "/data/keyrings/k", "/cache/thumbnails/t"};
    QTest::newRow("relative XDG folders") << Environment{{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "cfg"},
                                                         {"XDG_DATA_DIRS", "share:/opt/share"}}
                                          << QStringList{"/home/u/.config/fontconfig/fonts.conf", "/opt/share/fonts/f"}
                                          << secrets + QStringList{"share/fonts/f"};
    QTest::newRow("X authority elsewhere") << Environment{{"HOME", "/home/u"}, {"XAUTHORITY", "/run/user/1000/xauth_q"}}
                                           << QStringList{"/run/user/1000/xauth_q"}
                                           << secrets + QStringList{"/run/user/1000/bus", "/run/user/1000/other"};
    QTest::newRow("no home") << Environment{} << QStringList{"/usr/lib/x.so", "/proc/self/maps"}
                             << QStringList{"/.ssh/id_rsa", "/root/.ssh/id_rsa", "/tmp/x", "/home/u/.fonts/f"};
}

void ConfinementTest::readablePathsKeepTheHomeOut()
{
    QFETCH(Environment, environment);
    QFETCH(QStringList, readable);
    QFETCH(QStringList, unreadable);

    const std::map<std::string, std::string> values = valuesOf(environment);
    const std::vector<std::string> paths = confinedReadablePaths(lookupIn(values));
    for (const QString &file : readable)
        QVERIFY2(covers(paths, file), qPrintable(file));
    for (const QString &file : unreadable)
        QVERIFY2(!covers(paths, file), qPrintable(file));
}

void ConfinementTest::writablePathsAreTheSessionsFlags_data()
{
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QStringList>("writable");

    QTest::newRow("runtime folder") << Environment{{"HOME", "/home/u"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}}
                                    << QStringList{"/run/user/1000/dconf"};
    // GLib would then keep dconf's flags in the home's cache folder.
    QTest::newRow("no runtime folder") << Environment{{"HOME", "/home/u"}} << QStringList{};
    QTest::newRow("relative runtime folder") << Environment{{"HOME", "/home/u"}, {"XDG_RUNTIME_DIR", "run"}}
                                             << QStringList{};
}

void ConfinementTest::writablePathsAreTheSessionsFlags()
{
    QFETCH(Environment, environment);
    QFETCH(QStringList, writable);

    const std::map<std::string, std::string> values = valuesOf(environment);
    QStringList paths;
    for (const std::string &path : confinedWritablePaths(lookupIn(values)))
        paths << QString::fromStdString(path);
    QCOMPARE(paths, writable);
}

void ConfinementTest::rulesGrantOnlyTheirRights_data()
{
    QTest::addColumn<int>("expectedError");
    QTest::addColumn<int>("error");

    if (m_rights.empty())
        QTest::newRow("the probe's child process") << 0 << -1;
    for (const RightsCase &rights : m_rights)
        QTest::newRow(rights.what.c_str()) << rights.expectedError << rights.error;
}

// Beneath every path the confinement lets the program read, nothing can be
// created or written; in each folder it may write to, a file can be made
// and written, and nothing else.
void ConfinementTest::rulesGrantOnlyTheirRights()
{
    QFETCH(int, expectedError);
    QFETCH(int, error);

    if (!kernelConfines(Probe::CreateTmpFile))
        QSKIP("this kernel lacks Landlock, so the program runs unconfined");
    QVERIFY2(error >= 0, "the confined child process did not tell what it found");
    QVERIFY2(error == expectedError, qPrintable(QStringLiteral("%1, where %2 was due")
                                                        .arg(error ? strerror(error) : "allowed",
                                                             expectedError ? strerror(expectedError) : "allowed")));
}

void ConfinementTest::librariesKeepTheUsersChoice_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("seen");

    if (m_librarySettings.empty())
        QTest::newRow("the probe's child processes") << QString() << QString("nothing told");
    for (const LibrarySettingCase &setting : m_librarySettings)
        QTest::newRow(setting.what.c_str()) << QString::fromStdString(setting.expected)
                                            << QString::fromStdString(setting.seen);
}

// What the libraries read once the program is confined, "" for unset: GLib
// keeps its settings in memory only where dconf has no flag folder it may
// write to, and never over the backend the user chose.
void ConfinementTest::librariesKeepTheUsersChoice()
{
    QFETCH(QString, expected);
    QFETCH(QString, seen);

    if (!kernelConfines(Probe::CreateTmpFile))
        QSKIP("this kernel lacks Landlock, so the program tells the libraries nothing");
    QCOMPARE(seen, expected);
}

void ConfinementTest::forbiddenThingsFail_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<int>("expectedError");

    for (const ProbeCase &probeCase : probeCases)
        QTest::newRow(probeCase.name) << probeCase.probe << probeCase.confinedError;
}

void ConfinementTest::forbiddenThingsFail()
{
    QFETCH(Probe, probe);
    QFETCH(int, expectedError);

    if (!kernelConfines(probe))
        QSKIP("this kernel lacks what would refuse it, so the program runs unconfined");
    const int unconfinedError = m_unconfined.errors[static_cast<std::size_t>(probe)];
    QVERIFY2(unconfinedError == 0, qPrintable(QStringLiteral("fails even unconfined: %1").arg(strerror(unconfinedError))));
    const int error = m_targets.attempt(probe);
    qInfo("%s", error ? strerror(error) : "allowed");
    QCOMPARE(error, expectedError);
    if (probe == Probe::ConnectTcp) {
        QCOMPARE(m_unconfined.connections, 1);
        QCOMPARE(m_targets.acceptAll(), 0);
    }
}

// Each architecture's own numbers, from libseccomp's tables: a call that
// architecture lacks is left out there.  Calls of another architecture,
// and on x86_64 those of its x32 ABI, must be refused.
void ConfinementTest::filtersHoldOnEveryArchitecture_data()
{
    QTest::addColumn<quint32>("architecture");

    for (const char *name : architectureNames) {
        if (const std::uint32_t token = seccomp_arch_resolve_name(name))
            QTest::newRow(name) << quint32(token);
    }
}

void ConfinementTest::filtersHoldOnEveryArchitecture()
{
    QFETCH(quint32, architecture);

    const std::vector<sock_filter> refused = refusedCallsProgram(architecture);
    const std::vector<sock_filter> traps = socketCallTrapsProgram(architecture);
    // The kernel tells x32's calls by their numbers, under x86_64's name.
    const std::uint32_t caller = architecture == SCMP_ARCH_X32 ? SCMP_ARCH_X86_64 : architecture;
    QVERIFY(!refused.empty());
    QVERIFY(!traps.empty());
    const auto verdicts = [&](const SystemCall &call) {
        const std::optional<std::uint32_t> alone = runFilter(refused, call);
        const std::optional<std::uint32_t> trapped = runFilter(traps, call);
        return std::pair{alone, alone && trapped ? std::optional(strongerAction(*alone, *trapped)) : std::nullopt};
    };
    int checked = 0;
    for (const CallCase &callCase : callCases) {
        const int number = seccomp_syscall_resolve_name_arch(architecture, callCase.name);
        if (number < 0)
            continue;
        const auto [alone, both] = verdicts(SystemCall{caller, number, callCase.arguments});
        const QByteArray what = QByteArray(callCase.name) + " (" + QByteArray::number(number) + ") with "
            + QByteArray::number(quint64(callCase.arguments[0]));
        QVERIFY2(alone && both, what.constData());
        const auto action = both.value_or(0);
        QVERIFY2(action == actionOf(callCase.verdict), (what + ": " + QByteArray::number(action, 16)).constData());
        if (callCase.verdict == Verdict::Trapped)
            QVERIFY2(alone.value_or(0) == actionOf(Verdict::Refused), what.constData());
        ++checked;
    }
    QVERIFY(checked >= 10);

    const std::uint32_t other = architecture == SCMP_ARCH_ARM ? SCMP_ARCH_X86 : SCMP_ARCH_ARM;
    const int otherExecve = seccomp_syscall_resolve_name_arch(other, "execve");
    QCOMPARE(verdicts(SystemCall{other, otherExecve, {}}).second.value_or(0), actionOf(Verdict::Refused));
    if (architecture == SCMP_ARCH_X86_64) {
        const int x32Socket = seccomp_syscall_resolve_name_arch(SCMP_ARCH_X32, "socket");
        QVERIFY(x32Socket >= 0x40000000);
        QCOMPARE(verdicts(SystemCall{architecture, x32Socket, {AF_INET, SOCK_STREAM, 0}}).second.value_or(0),
                 actionOf(Verdict::Refused));
    }
}

// What the handler does with a socket call the second filter trapped:
// made directly, the call meets the first filter's domain rule.  Unconfined
// (under emulation), every call here works.
void ConfinementTest::trappedSocketCallsAreMadeDirectly_data()
{
    QTest::addColumn<long>("call");
    QTest::addColumn<int>("domain");
    QTest::addColumn<int>("confinedError");

    QTest::newRow("socket, AF_UNIX") << long(SYS_SOCKET) << int(AF_UNIX) << 0;
    QTest::newRow("socket, AF_INET") << long(SYS_SOCKET) << int(AF_INET) << EPERM;
    QTest::newRow("socket, AF_INET6") << long(SYS_SOCKET) << int(AF_INET6) << EPERM;
    QTest::newRow("socketpair, AF_UNIX") << long(SYS_SOCKETPAIR) << int(AF_UNIX) << 0;
    QTest::newRow("socketpair, AF_INET") << long(SYS_SOCKETPAIR) << int(AF_INET) << EPERM;
}

void ConfinementTest::trappedSocketCallsAreMadeDirectly()
{
    QFETCH(long, call);
    QFETCH(int, domain);
    QFETCH(int, confinedError);

    int pair[2] = {-1, -1};
    const int type = call == SYS_SOCKETPAIR && domain != AF_UNIX ? SOCK_DGRAM : SOCK_STREAM;
    const std::array<unsigned long, 4> arguments{static_cast<unsigned long>(domain),
                                                 static_cast<unsigned long>(type | SOCK_CLOEXEC), 0,
                                                 reinterpret_cast<unsigned long>(pair)};
    errno = EINTR;
    const long result = socketCallDirectly(call, arguments.data());
    QCOMPARE(errno, EINTR);
    for (const int fd : {static_cast<int>(call == SYS_SOCKET ? result : -1), pair[0], pair[1]}) {
        if (fd >= 0)
            close(fd);
    }
    if (confinedError != 0 && kernelConfines(Probe::ConnectTcp)) {
        QCOMPARE(result, long(-confinedError));
        return;
    }
    // socketpair makes no pair of internet sockets, confined or not.
    const long unconfined = call == SYS_SOCKETPAIR && domain != AF_UNIX ? long(-EOPNOTSUPP) : 0;
    QVERIFY2(result >= 0 || result == unconfined, qPrintable(QString::number(result)));
    QCOMPARE(socketCallDirectly(SYS_CONNECT, arguments.data()), long(-ENOSYS));
}

// Georgian is in DejaVu Sans but not in Liberation Sans, the form's font,
// so fontconfig must find, and Qt read, another font file for it.
void ConfinementTest::pastedCharacterHasAFallbackGlyph()
{
    const QString pasted = QStringLiteral("ა");
    auto edit = Form1->findChild<QLineEdit *>("Edit1");
    edit->clear();
    QGuiApplication::clipboard()->setText(pasted);
    edit->paste();
    QCOMPARE(edit->text(), pasted);

    QTextLayout layout(pasted, edit->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QCOMPARE(runs.size(), 1);
    const QRawFont font = runs.first().rawFont();
    QVERIFY2(font.familyName() != QFontInfo(edit->font()).family(), qPrintable(font.familyName()));
    QVERIFY2(!runs.first().glyphIndexes().contains(0), "the character is drawn as a box");
    QVERIFY(font.supportsCharacter(pasted.front()));
}

void ConfinementTest::calendarPopupOpens()
{
    auto picker = Form1->findChild<DateTimePicker *>("DateTimePicker1");
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    picker->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picker, Qt::Key_F4);
    QVERIFY(QTest::qWaitFor([picker] { return picker->calendarWidget()->isVisible(); }));
    // Drawn with its day numbers, not left blank.
    const QImage shown = picker->calendarWidget()->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            colours.insert(shown.pixel(x, y));
    }
    QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([picker] { return !picker->calendarWidget()->isVisible(); }));
}

int main(int argc, char *argv[])
{
    // In a child, before this process has a thread to fork with.
    const std::vector<RightsCase> rights = probeRulesRights();
    const std::vector<LibrarySettingCase> librarySettings = probeLibrarySettings();
    const ProbeTargets targets;
    Unconfined unconfined;
    for (const ProbeCase &probeCase : probeCases)
        unconfined.errors[static_cast<std::size_t>(probeCase.probe)] = targets.attempt(probeCase.probe);
    unconfined.connections = targets.acceptAll();

    confineProcess();
    QApplication app(argc, argv);
    ConfinementTest test(targets, unconfined, rights, librarySettings);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_confinement.moc"
