// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The confinement as the program puts it on, before Qt starts: each
// forbidden thing is tried once before and once after, and must work
// before and fail after with the error the kernel gives; what a window
// loads later (a fallback font, the calendar popup) must still work.

#include "confined_paths.h"
#include "confinement_linux.h"
#include "date_time_picker.h"
#include "factorial3.h"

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
#include <string>
#include <vector>
#include <cerrno>
#include <cstdint>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/landlock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The values serve as indexes into Unconfined::errors, so they must run from 0 without gaps.
enum class Probe : std::uint8_t { ReadHomeFile, CreateTmpFile, TruncateHomeFile, ConnectTcp, StartProgram };

// Each forbidden thing, and the error the kernel gives a confined process:
// Landlock refuses files with EACCES, the seccomp filter calls with EPERM.
struct ProbeCase
{
    Probe probe;
    const char *name;
    // An errno value, compared as it stands with what attempt() returns after confinement.
    int confinedError;
};

// The length of this table also sets the length of Unconfined::errors. A new probe needs a row
// here as well as a case in attempt(): StartProgram is 4, the last index that five rows allow.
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
    // The process id in both names keeps test runs at the same time apart. Only the home file is
    // made here; the one in /tmp is merely named, as making it is itself a probe.
    ProbeTargets()
        : m_homeFile(QDir::home().filePath(".orvekta-confinement-probe-%1").arg(getpid()).toStdString())
        , m_tmpFile(QStringLiteral("/tmp/orvekta-confinement-probe-%1").arg(getpid()).toStdString())
    {
        // Only the file's existence matters, so the descriptor is closed at once. A failure is not
        // reported here but shows in isReady().
        const int fd = open(m_homeFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0)
            close(fd);
        // Non-blocking, so that acceptAll() gets an error from an empty queue instead of waiting
        // for a client that never comes.
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        m_address.sin_family = AF_INET;
        m_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof m_address;
        // The port in m_address is still 0, which lets the kernel pick a free one. getsockname()
        // then writes the chosen port back into m_address, where the connect probe finds it.
        if (bind(m_listener, reinterpret_cast<sockaddr *>(&m_address), sizeof m_address) != 0
            || listen(m_listener, 4) != 0
            || getsockname(m_listener, reinterpret_cast<sockaddr *>(&m_address), &length) != 0) {
            close(m_listener);
            // Also reached when socket() itself failed, because bind() refuses a descriptor of -1.
            // isReady() tests for this value.
            m_listener = -1;
        }
    }
    ~ProbeTargets()
    {
        unlink(m_homeFile.c_str());
        unlink(m_tmpFile.c_str());
        close(m_listener);
    }
    // A copy would unlink the same files and close the same descriptor a second time.
    ProbeTargets(const ProbeTargets &) = delete;
    ProbeTargets &operator=(const ProbeTargets &) = delete;

    // Asked from initTestCase(), when the process is already confined. Landlock does not govern
    // access(), so the answer still tells whether the file was made.
    bool isReady() const { return m_listener >= 0 && access(m_homeFile.c_str(), R_OK) == 0; }

    // Takes the connections the listener has been offered; their count.
    int acceptAll() const
    {
        int count = 0;
        // Ends at the first error, normally EAGAIN once the queue is empty. A connection counts
        // even if its client has closed it since, so one successful connect probe gives 1.
        for (int fd; (fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ++count)
            close(fd);
        return count;
    }

    // Tries the thing; 0 when it worked, else the error it failed with.
    int attempt(Probe probe) const
    {
        switch (probe) {
        case Probe::ReadHomeFile:
            // Opening is test enough without reading a byte, since the right to read is checked at
            // open().
            return closedOrError(open(m_homeFile.c_str(), O_RDONLY | O_CLOEXEC));
        case Probe::CreateTmpFile: {
            // O_EXCL insists on a new file, so the file is removed right after; left in place, it
            // would make the next attempt fail with EEXIST whatever the confinement does. The
            // error is stored first because unlink() may change errno.
            const int error = closedOrError(open(m_tmpFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            unlink(m_tmpFile.c_str());
            return error;
        }
        case Probe::TruncateHomeFile:
            // The file is empty already, so a success changes nothing and the probe can be
            // repeated.
            return truncate(m_homeFile.c_str(), 0) == 0 ? 0 : errno;
        case Probe::ConnectTcp: {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            // The refusal may come here or at connect(); either way its errno is the result.
            if (fd < 0)
                return errno;
            // This socket blocks, so the call returns with the final outcome. The listener's
            // backlog completes the connection without waiting for acceptAll().
            const int status = ::connect(fd, reinterpret_cast<const sockaddr *>(&m_address), sizeof m_address);
            // Stored before close(), which may overwrite errno.
            const int error = status == 0 ? 0 : errno;
            close(fd);
            return error;
        }
        case Probe::StartProgram:
            return startTrue();
        }
        // Reached only with a value outside the enum. No errno is negative, so -1 cannot pass for
        // an expected error.
        return -1;
    }

private:
    // The callers pass the open() call itself as the argument, so errno is still the one open()
    // left.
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
            // Reached only when execve() failed. The exit status carries the errno, so EPERM
            // arrives as 1, while a started /bin/true exits with 0 and reads as success. _exit()
            // leaves the buffers and exit handlers copied from the parent alone.
            _exit(errno);
        }
        int status = 0;
        // A failed fork or a child ended by a signal gives no exit status to pass on; -1 keeps it
        // apart from both success and an errno.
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
    // With no ruleset and the version flag the call creates nothing and returns the Landlock ABI
    // version, 1 or more. Without Landlock it returns -1.
    if (probe == Probe::ReadHomeFile || probe == Probe::CreateTmpFile)
        return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) >= 1;
    // EINVAL means a kernel built without seccomp. Any other error, such as EPERM from a filter
    // already in force, still shows that seccomp is there.
    return prctl(PR_GET_SECCOMP) >= 0 || errno != EINVAL;
}

using Environment = QMap<QString, QString>;

// True when a confined process could read the file through one of the paths.
bool covers(const std::vector<std::string> &paths, const QString &file)
{
    const std::string name = file.toStdString();
    return std::ranges::any_of(paths, [&name](const std::string &path) {
        // The added slash stops a mere common beginning from matching: /data/icons covers
        // /data/icons/x.png but not /data/icons2/x.png.
        return name == path || name.starts_with(path + '/');
    });
}

// The results from before the confinement, which main() fills in. The zeros it starts with would
// read as success, so each probe has to be run.
struct Unconfined
{
    std::array<int, probeCases.size()> errors{};
    // Connections that reached the listener before the confinement; 1 shows that the connect probe
    // really arrives there.
    int connections = 0;
};

} // namespace

// Lets Probe travel through a test data column. The macro specializes a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Probe)

class ConfinementTest : public QObject
{
    Q_OBJECT

public:
    ConfinementTest(const ProbeTargets &targets, const Unconfined &unconfined)
        : m_targets(targets), m_unconfined(unconfined)
    {
    }

private slots:
    void initTestCase();
    void fileRightsFollowTheKernelsAbi_data();
    void fileRightsFollowTheKernelsAbi();
    void readablePathsKeepTheHomeOut_data();
    void readablePathsKeepTheHomeOut();
    void forbiddenThingsFail_data();
    void forbiddenThingsFail();
    void pastedCharacterHasAFallbackGlyph();
    void calendarPopupOpens();
    void cleanupTestCase();

private:
    // Both objects belong to main(), which declares them before the test, so they outlive these
    // references.
    const ProbeTargets &m_targets;
    const Unconfined &m_unconfined;
};

void ConfinementTest::initTestCase()
{
    QVERIFY2(m_targets.isReady(), "the probe's file or listener could not be made");
    // The form is built and first drawn with the confinement in force, so a path its start-up
    // needs but cannot read can already show here.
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

    // 0x1fff is thirteen one bits, and each right added later sets the next bit up, which makes
    // sixteen at ABI 5.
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

    // Expected to be unreadable in each row that sets HOME. Some sit right beside allowed folders,
    // such as .cache/thumbnails next to .cache/fontconfig, so letting in a whole parent folder
    // fails the test.
    const QStringList secrets{"/home/u/.ssh/id_ed25519", "/home/u/Documents/plan.odt", "/home/u/.bash_history",
                              "/home/u/.config/secret.conf", "/home/u/.local/share/keyrings/login.keyring",
                              "/home/u/.cache/thumbnails/a.png"};
    QTest::newRow("defaults") << Environment{{"HOME", "/home/u"}}
                              << QStringList{"/usr/share/fonts/a.ttf", "/etc/fonts/fonts.conf",
                                             "/home/u/.local/share/fonts/b.ttf", "/home/u/.config/fontconfig/fonts.conf",
                                             "/home/u/.cache/fontconfig/c.cache-8", "/home/u/.Xauthority",
                                             "/home/u/.icons/default/index.theme", "/home/u/.config/ibus/bus/id-unix-0"}
                              << secrets;
    // A variable that is set replaces the default under the home, so /home/u/.config/fontconfig
    // must drop out. Only the needed subfolders follow it: /cfg/fontconfig is readable,
    // /cfg/secret is not.
    QTest::newRow("XDG folders") << Environment{{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/cfg"},
                                                {"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "/cache"}}
                                 << QStringList{"/cfg/fontconfig/fonts.conf", "/data/icons/x.png", "/cache/fontconfig/c"}
                                 << secrets + QStringList{"/home/u/.config/fontconfig/fonts.conf", "/cfg/secret",
                                                          "/data/keyrings/k", "/cache/thumbnails/t"};
    // The XDG rules ignore relative paths. "cfg" therefore falls back to /home/u/.config, and of
    // "share:/opt/share" only the second entry counts.
    QTest::newRow("relative XDG folders") << Environment{{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "cfg"},
                                                         {"XDG_DATA_DIRS", "share:/opt/share"}}
                                          << QStringList{"/home/u/.config/fontconfig/fonts.conf", "/opt/share/fonts/f"}
                                          << secrets + QStringList{"share/fonts/f"};
    // The one file named is let in, not its folder, so its neighbours stay unreadable.
    QTest::newRow("X authority elsewhere") << Environment{{"HOME", "/home/u"}, {"XAUTHORITY", "/run/user/1000/xauth_q"}}
                                           << QStringList{"/run/user/1000/xauth_q"}
                                           << secrets + QStringList{"/run/user/1000/bus", "/run/user/1000/other"};
    // Without HOME the system paths must remain, and no home path may be formed from an empty
    // prefix, which would begin at the root as /.ssh does.
    QTest::newRow("no home") << Environment{} << QStringList{"/usr/lib/x.so", "/proc/self/maps"}
                             << QStringList{"/.ssh/id_rsa", "/root/.ssh/id_rsa", "/tmp/x", "/home/u/.fonts/f"};
}

void ConfinementTest::readablePathsKeepTheHomeOut()
{
    QFETCH(Environment, environment);
    QFETCH(QStringList, readable);
    QFETCH(QStringList, unreadable);

    // Owns the strings whose c_str() the lookup below hands out, so it has to stay unchanged
    // during that call.
    std::map<std::string, std::string> values;
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        values[it.key().toStdString()] = it.value().toStdString();
    // The lookup answers as getenv() does, with nullptr for a name that the row does not set.
    const std::vector<std::string> paths = confinedReadablePaths([&values](const char *name) {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    });
    for (const QString &file : readable)
        QVERIFY2(covers(paths, file), qPrintable(file));
    for (const QString &file : unreadable)
        QVERIFY2(!covers(paths, file), qPrintable(file));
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
    // A probe that failed even before the confinement would prove nothing by failing now, so 0 is
    // demanded first.
    const int unconfinedError = m_unconfined.errors[static_cast<std::size_t>(probe)];
    QVERIFY2(unconfinedError == 0, qPrintable(QStringLiteral("fails even unconfined: %1").arg(strerror(unconfinedError))));
    const int error = m_targets.attempt(probe);
    qInfo("%s", error ? strerror(error) : "allowed");
    QCOMPARE(error, expectedError);
    if (probe == Probe::ConnectTcp) {
        QCOMPARE(m_unconfined.connections, 1);
        // main() has already emptied the queue, so a connection found now could only come from a
        // confined attempt.
        QCOMPARE(m_targets.acceptAll(), 0);
    }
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

    // A layout of its own, in the edit's font, reveals which font Qt really picks for the
    // character. glyphRuns() has something to return only once a line has been created.
    QTextLayout layout(pasted, edit->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    QCOMPARE(runs.size(), 1);
    const QRawFont font = runs.first().rawFont();
    // QFontInfo gives the family actually in use rather than the one asked for. A different family
    // in the run proves the fallback.
    QVERIFY2(font.familyName() != QFontInfo(edit->font()).family(), qPrintable(font.familyName()));
    // Glyph index 0 is a font's sign for a missing character.
    QVERIFY2(!runs.first().glyphIndexes().contains(0), "the character is drawn as a box");
    QVERIFY(font.supportsCharacter(pasted.front()));
}

void ConfinementTest::calendarPopupOpens()
{
    auto picker = Form1->findChild<DateTimePicker *>("DateTimePicker1");
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    picker->setFocus(Qt::TabFocusReason);
    // F4 is the key that opens the popup, and it needs the active window and the focus arranged
    // above.
    QTest::keyClick(picker, Qt::Key_F4);
    QVERIFY(QTest::qWaitFor([picker] { return picker->calendarWidget()->isVisible(); }));
    // Drawn with its day numbers, not left blank.
    const QImage shown = picker->calendarWidget()->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            colours.insert(shown.pixel(x, y));
    }
    // A blank popup has only a few flat colours; smoothed digits add many shades between text and
    // background.
    QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
    // The open popup holds the focus, so the key goes to the focus widget and not to the picker.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([picker] { return !picker->calendarWidget()->isVisible(); }));
}

int main(int argc, char *argv[])
{
    const ProbeTargets targets;
    Unconfined unconfined;
    for (const ProbeCase &probeCase : probeCases)
        unconfined.errors[static_cast<std::size_t>(probeCase.probe)] = targets.attempt(probeCase.probe);
    // Empties the queue, so that the later count starts from zero.
    unconfined.connections = targets.acceptAll();

    // The order is essential. Neither Landlock nor seccomp can be lifted again, so the targets and
    // first attempts must come before. QApplication comes after, so that Qt's own start-up and the
    // threads it creates run confined too.
    confineProcess();
    QApplication app(argc, argv);
    ConfinementTest test(targets, unconfined);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_confinement.moc"
