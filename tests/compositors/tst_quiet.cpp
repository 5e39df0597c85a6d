// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mutter_session.h"
#include "screen_probes.h"
#include "screen_reader.h"
#include "weston_session.h"
#include "x_display.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The real program in the looks desktops give it, on X and on native
// Wayland, in a new account and in one that has been lived in: through a
// session of typing, a section, the calendar, a context menu, a settings
// change and a resize, it writes nothing on its standard output or error.
// Its context menu says nothing under GNOME's mutter either.  Orca reads
// every program the suite starts, as it reads a blind user's.
class QuietTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void programSaysNothing_data();
    void programSaysNothing();
    void contextMenuSaysNothingOnMutter();

private:
    std::unique_ptr<ScreenReader> m_screenReader;
};

namespace {

enum class Platform : std::uint8_t { X, Wayland };
using Geometry = CompositorSession::WindowGeometry;
enum class Account : std::uint8_t { New, LivedIn };

// Deadlines are generous: a sanitized program on a busy machine is slow.
constexpr int patience = 60000;
const QString windowTitle = QStringLiteral("Orvekta");
const QSize resized(760, 520);
const QPoint facePoint(20, 300);
const QRgb faceColour = qRgb(240, 240, 240);

QString pluginPath(const QString &plugin)
{
    return QLibraryInfo::path(QLibraryInfo::PluginsPath) + '/' + plugin;
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// A home folder and a runtime folder of the account's own.  One lived in
// has what a desktop and earlier starts leave there: Mesa's shader cache,
// dconf's settings and its flag file, KDE's settings, fontconfig's cache.
class AccountFolders
{
public:
    explicit AccountFolders(Account account)
    {
        if (account == Account::New)
            return;
        m_ready = QDir().mkpath(home(".cache/mesa_shader_cache")) && QDir().mkpath(home(".cache/fontconfig"))
                && writeFile(home(".config/dconf/user"), "GVariant")
                && writeFile(home(".config/kdeglobals"), "[General]\nColorScheme=BreezeDark\n")
                && writeFile(m_runtime.filePath("dconf/user"), QByteArray(2, '\0'));
    }

    bool isReady() const { return m_ready && m_home.isValid() && m_runtime.isValid(); }
    QString home(const QString &path = {}) const { return path.isEmpty() ? m_home.path() : m_home.filePath(path); }
    QString runtime() const { return m_runtime.path(); }

    // The environment of a program of this account's.
    QProcessEnvironment environment(QProcessEnvironment environment) const
    {
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                 "XAUTHORITY", "GSETTINGS_BACKEND"})
            environment.remove(name);
        environment.insert("HOME", home());
        environment.insert("XDG_RUNTIME_DIR", runtime());
        return environment;
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    bool m_ready = true;
};

// Where the program runs: a bare Xvfb, or weston, whose X11 backend's Xvfb
// shows its desktop at the top left and takes the input.
class Desktop
{
public:
    explicit Desktop(Platform platform)
    {
        if (platform == Platform::X)
            m_display = std::make_unique<XDisplay>();
        else
            m_weston = std::make_unique<WestonSession>(Client::Wayland);
    }

    bool isRunning() const { return m_weston ? m_weston->isRunning() : m_display->isRunning(); }
    const XDisplay &input() const { return m_weston ? m_weston->input() : *m_display; }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!m_weston) {
            environment.insert("DISPLAY", m_display->name());
            environment.remove("WAYLAND_DISPLAY");
            environment.insert("QT_QPA_PLATFORM", "xcb");
            return environment;
        }
        // The account has a runtime folder of its own, so the compositor's
        // socket is named by its whole path.
        const QProcessEnvironment client = m_weston->clientEnvironment();
        environment.insert("WAYLAND_DISPLAY",
                           client.value("XDG_RUNTIME_DIR") + '/' + client.value("WAYLAND_DISPLAY"));
        environment.remove("DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "wayland");
        return environment;
    }

    // The window on the desktop, null while there is none; without a
    // window manager, where the program placed it, with no frame.
    Geometry geometry() const
    {
        if (m_weston)
            return m_weston->topLevelGeometry(windowTitle);
        const QString id = m_display->findWindow(windowTitle);
        if (id.isEmpty())
            return {};
        const QString info = QString::fromLatin1(m_display->run("xwininfo", {"-id", id}));
        const QRect client(windowInfoField(info, "Absolute upper-left X"), windowInfoField(info, "Absolute upper-left Y"),
                           windowInfoField(info, "Width"), windowInfoField(info, "Height"));
        return {client, client};
    }

    // weston's X11 backend moves its pointer by the steps the X pointer
    // takes, stopping it at the desktop's edges, so the two can part; from
    // the far corner to the near one both come to rest at 0, 0, and go
    // together from there.
    void alignPointer() const
    {
        if (!m_weston)
            return;
        input().run("xdotool", {"mousemove", "1023", "767"});
        input().run("xdotool", {"mousemove", "0", "0"});
    }

    // X windows are sized as a window manager sizes them; weston maximises.
    void resize() const
    {
        if (m_weston)
            m_weston->toggleMaximised(windowTitle);
        else
            m_display->run("xdotool", {"windowsize", m_display->findWindow(windowTitle),
                                       QString::number(resized.width()), QString::number(resized.height())});
    }

    bool isResized(const Geometry &window) const
    {
        return m_weston ? m_weston->fillsWorkArea(window) : window.client.size() == resized;
    }

    // Closed as its window manager's close button closes it; weston's
    // shell has none, so there it ends as a desktop's logout ends it.
    void close(QProcess &program) const
    {
        if (m_weston)
            program.terminate();
        else
            m_display->requestClose(m_display->findWindow(windowTitle));
    }

private:
    std::unique_ptr<XDisplay> m_display;
    std::unique_ptr<WestonSession> m_weston;
};

// The session's dconf-service, keeping this account's settings and flag
// files, and a change made through it as a desktop's settings panel makes
// one: it marks the program's flag file and removes it.
class DconfService
{
public:
    explicit DconfService(const AccountFolders &account) : m_account(account)
    {
        m_service.setProcessEnvironment(account.environment(QProcessEnvironment::systemEnvironment()));
        endWithTest(m_service);
        m_service.start("/usr/libexec/dconf-service", {});
    }
    ~DconfService()
    {
        m_service.terminate();
        m_service.waitForFinished(5000);
    }

    // Running once it holds dconf's name on the session bus, where a change
    // would otherwise start another, with the test's own home.
    bool isRunning() const
    {
        return QTest::qWaitFor([] {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered("ca.desrt.dconf").value();
        }, patience);
    }

    bool changeSetting(const QString &value) const
    {
        QProcess gsettings;
        QProcessEnvironment environment = m_account.environment(QProcessEnvironment::systemEnvironment());
        environment.insert("GSETTINGS_BACKEND", "dconf");
        gsettings.setProcessEnvironment(environment);
        gsettings.start("gsettings", {"set", "org.gnome.desktop.interface", "cursor-blink-time", value});
        return gsettings.waitForFinished(20000) && gsettings.exitCode() == 0;
    }

private:
    const AccountFolders &m_account;
    mutable QProcess m_service;
};

// What a step of the session shows, in the window's coordinates: a part of
// the window that changes when it is taken, and the input that undoes it.
// What Qt 6.11's gtk3 and KDE themes say in a session without the desktop
// portal, which they ask for the colour scheme and register the program
// with: a desktop has one, and the confinement has no part in it.  Those
// lines alone are taken out, and only while the session bus has no portal.
QString withoutPortalAbsence(const QString &errors)
{
    const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
    if (bus->isServiceRegistered(portal).value() || bus->activatableServiceNames().value().contains(portal))
        return errors;
    static const QRegularExpression absence(
            R"(^qt\.qpa\.(services|theme\.gnome): .*org\.freedesktop\.DBus\.Error\.ServiceUnknown.*)"
            R"(The name org\.freedesktop\.portal\.Desktop was not provided by any \.service files.*\n)",
            QRegularExpression::MultilineOption);
    return QString(errors).remove(absence);
}

// Each xdotool command of a step is run on its own: "type" takes every
// argument after it as text.
struct Step
{
    const char *name;
    QList<QStringList> input;
    QRect changes;
    QList<QStringList> undo;
};

// Pixels that differ by more than a shade: weston's screenshots of one
// window may differ by one or two in a channel from one frame to the next.
int differingPixels(const QImage &shown, const QImage &before)
{
    if (shown.size() != before.size())
        return shown.width() * shown.height();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = before.pixel(x, y);
            const int most = qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))), qAbs(qBlue(a) - qBlue(b)));
            count += most > 8;
        }
    }
    return count;
}

// The pointer moved first, on its own: weston's X11 backend takes a button
// pressed with the move that brings the pointer onto a surface as the
// desktop's.
QList<QStringList> clickAt(const QPoint &point, int button = 1)
{
    return {{"mousemove", QString::number(point.x()), QString::number(point.y())}, {"click", QString::number(button)}};
}

} // namespace

Q_DECLARE_METATYPE(Platform)
Q_DECLARE_METATYPE(Account)

void QuietTest::initTestCase()
{
    m_screenReader = std::make_unique<ScreenReader>();
    QVERIFY2(m_screenReader->isRunning(), "Orca did not start");
}

void QuietTest::cleanupTestCase()
{
    m_screenReader.reset();
}

void QuietTest::programSaysNothing_data()
{
    QTest::addColumn<Platform>("platform");
    QTest::addColumn<Account>("account");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("package");

    struct Look
    {
        const char *name;
        QStringList environment;
        const char *plugin;
        const char *package;
    };
    const Look looks[] = {
        {"plain", {}, "", ""},
        {"gtk3", {"QT_QPA_PLATFORMTHEME=gtk3", "XDG_CURRENT_DESKTOP=GNOME"}, "platformthemes/libqgtk3.so",
         "qt6-gtk-platformtheme"},
        {"KDE", {"QT_QPA_PLATFORMTHEME=kde", "XDG_CURRENT_DESKTOP=KDE", "KDE_FULL_SESSION=true",
                 "KDE_SESSION_VERSION=6"}, "platformthemes/KDEPlasmaPlatformTheme6.so", "plasma-integration"},
    };
    for (const Look &look : looks) {
        for (const auto &[platform, platformName] : {std::pair{Platform::X, "X11"}, {Platform::Wayland, "Wayland"}}) {
            for (const auto &[account, accountName] :
                 {std::pair{Account::New, "new account"}, {Account::LivedIn, "lived-in account"}}) {
                QTest::addRow("%s, %s, %s", look.name, platformName, accountName)
                        << platform << account << look.environment << QString(look.plugin) << QString(look.package);
            }
        }
    }
}

void QuietTest::programSaysNothing()
{
    QFETCH(Platform, platform);
    QFETCH(Account, account);
    QFETCH(QStringList, environment);
    QFETCH(QString, plugin);
    QFETCH(QString, package);
    if (!plugin.isEmpty() && !QFileInfo::exists(pluginPath(plugin)))
        QSKIP(qPrintable(QString("%1 is not installed (%2)").arg(package, plugin)));

    const AccountFolders folders(account);
    QVERIFY(folders.isReady());
    const Desktop desktop(platform);
    QVERIFY2(desktop.isRunning(), "the display did not start");
    const DconfService dconf(folders);
    QVERIFY2(dconf.isRunning(), "dconf-service did not start");

    QProcessEnvironment programEnvironment = folders.environment(withoutTestLibraryMarks(desktop.environment()));
    for (const char *name : {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_THEME", "XDG_CURRENT_DESKTOP",
                             "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "DESKTOP_SESSION", "QT_LOGGING_RULES",
                             "QT_MESSAGE_PATTERN"})
        programEnvironment.remove(name);
    for (const QString &variable : environment)
        programEnvironment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess program;
    program.setProcessEnvironment(programEnvironment);
    endWithTest(program);
    program.start(ORVEKTA_EXECUTABLE, {});
    QVERIFY(program.waitForStarted(5000));
    QByteArray output;
    QByteArray errors;
    const auto said = [&] {
        output += program.readAllStandardOutput();
        errors += program.readAllStandardError();
        return QString("standard output:\n%1\nstandard error:\n%2")
                .arg(QString::fromLocal8Bit(output), QString::fromLocal8Bit(errors));
    };

    QRect window;
    QVERIFY2(QTest::qWaitFor([&] { return (window = desktop.geometry().client).isValid(); }, patience),
             qPrintable("the window did not appear\n" + said()));
    const XDisplay &input = desktop.input();
    const auto shot = [&] { return input.screenshot().copy(window); };
    // The banner box goes with the letters when the animation ends, and the
    // face is the designed one once weston has faded the new window in.
    QImage before;
    QVERIFY2(QTest::qWaitFor([&] {
        before = shot();
        return !before.isNull() && before.pixel(600, 180) == before.pixel(facePoint)
                && before.pixel(facePoint) == faceColour;
    }, patience), "the animation did not end");

    const auto inWindow = [&window](const QPoint &point) { return window.topLeft() + point; };
    const Step steps[] = {
        // "диссертации", whose section shows "назад" below the panel.
        {"a section", clickAt(inWindow({164, 191})), QRect(300, 370, 50, 13), clickAt(inWindow({324, 376}))},
        {"the calendar", clickAt(inWindow({490, 248})), QRect(400, 270, 90, 60), {{"key", "Escape"}}},
        {"the context menu", clickAt(inWindow({104, 66}), 3), QRect(110, 90, 80, 60), {{"key", "Escape"}}},
        // n! typed; the result field fills.
        {"typing", clickAt(inWindow({104, 66})) + QList<QStringList>{{"key", "ctrl+a"}, {"type", "25"}},
         QRect(176, 60, 400, 13), {}},
    };
    // weston draws the pointer on its desktop: once a step's input is sent,
    // it goes where the window shows its face and nothing else.
    const QStringList park = clickAt(inWindow({20, 430})).first();
    const auto send = [&](const QList<QStringList> &commands) {
        for (const QStringList &command : commands)
            input.run("xdotool", command);
        input.run("xdotool", park);
    };
    desktop.alignPointer();
    for (const Step &step : steps) {
        const QImage start = shot().copy(step.changes);
        send(step.input);
        QVERIFY2(QTest::qWaitFor([&] { return differingPixels(shot().copy(step.changes), start) > 20; }, patience),
                 qPrintable(QString("%1 showed nothing\n%2").arg(step.name, said())));
        if (step.undo.isEmpty())
            continue;
        send(step.undo);
        QVERIFY2(QTest::qWaitFor([&] { return differingPixels(shot().copy(step.changes), start) == 0; }, patience),
                 qPrintable(QString("%1 stayed\n%2").arg(step.name, said())));
    }

    // The desktop's settings change while the program runs: dconf's flag
    // file is marked and removed, and the program's dconf, which GTK reads
    // its settings through on Wayland, makes a new one.
    const QString flagFile = folders.runtime() + "/dconf/user";
    QVERIFY(dconf.changeSetting("1100"));
    if (account == Account::LivedIn && platform == Platform::Wayland && plugin.endsWith("libqgtk3.so"))
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(flagFile); }, patience), "no new flag file");

    desktop.resize();
    QVERIFY2(QTest::qWaitFor([&] {
        const Geometry geometry = desktop.geometry();
        window = geometry.client;
        const QImage resizedShot = shot();
        return desktop.isResized(geometry) && !resizedShot.isNull()
                && resizedShot.pixel(resizedShot.width() - 5, resizedShot.height() - 5)
                == resizedShot.pixel(facePoint);
    }, patience), qPrintable("the window was not resized\n" + said()));

    desktop.close(program);
    QVERIFY2(program.waitForFinished(patience), "the program did not end");
    const QString whatWasSaid = said();
    QVERIFY2(output.isEmpty() && withoutPortalAbsence(QString::fromLocal8Bit(errors)).isEmpty(),
             qPrintable(whatWasSaid));
}

// mutter gives a menu the keyboard while it is open, as GNOME's Wayland
// does; a section opened after it shows that the program has read all
// mutter said about the menu's close.
void QuietTest::contextMenuSaysNothingOnMutter()
{
    MutterSession mutter(Client::Wayland);
    QVERIFY2(mutter.isRunning(), qPrintable("mutter did not start:\n" + mutter.log()));
    const AccountFolders folders(Account::New);
    QVERIFY(folders.isReady());
    QProcessEnvironment environment = folders.environment(withoutTestLibraryMarks(QProcessEnvironment::systemEnvironment()));
    const QProcessEnvironment client = mutter.clientEnvironment();
    environment.insert("WAYLAND_DISPLAY", client.value("XDG_RUNTIME_DIR") + '/' + client.value("WAYLAND_DISPLAY"));
    environment.insert("QT_QPA_PLATFORM", "wayland");
    for (const char *name : {"DISPLAY", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "XDG_CURRENT_DESKTOP",
                             "QT_LOGGING_RULES", "QT_MESSAGE_PATTERN"})
        environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    endWithTest(program);
    program.start(ORVEKTA_EXECUTABLE, {});
    QVERIFY(program.waitForStarted(5000));
    QByteArray output;
    QByteArray errors;
    const auto report = [&](const QString &what) {
        output += program.readAllStandardOutput();
        errors += program.readAllStandardError();
        return QString("%1\nstandard output:\n%2\nstandard error:\n%3")
                .arg(what, QString::fromLocal8Bit(output), QString::fromLocal8Bit(errors));
    };

    QRect window;
    QVERIFY2(QTest::qWaitFor([&] { return (window = mutter.topLevelGeometry(windowTitle).client).isValid(); }, patience),
             qPrintable(report("the window did not appear")));
    const auto shot = [&](const QRect &part) { return mutter.screenshot().copy(window).copy(part); };
    // Where mutter shows the window is read again until the animation ends:
    // a busy mutter may place it anew after its first frames.
    QVERIFY2(QTest::qWaitFor([&] {
        if (const QRect shown = mutter.topLevelGeometry(windowTitle).client; shown.isValid())
            window = shown;
        const QImage face = shot(QRect(QPoint(0, 0), window.size()));
        return !face.isNull() && face.pixel(600, 180) == face.pixel(facePoint) && face.pixel(facePoint) == faceColour;
    }, patience), qPrintable(report("the animation did not end")));

    // A click elsewhere closes the menu.
    const MutterRemoteDesktop &input = mutter.input();
    constexpr int leftButton = 0x110;
    constexpr int rightButton = 0x111;
    const auto clickUntil = [&](const QPoint &point, int button, const QRect &part, const QImage &before, bool changed) {
        input.movePointer(window.topLeft() + point);
        input.clickButton(button);
        return QTest::qWaitFor([&] { return (differingPixels(shot(part), before) > 20) == changed; }, patience);
    };
    // "диссертации", whose section shows "назад" below the panel.
    const QRect section(300, 370, 50, 13);
    const QImage panel = shot(section);
    const QRect menu(110, 90, 80, 60);
    const QImage closed = shot(menu);
    // mutter 48 opens a menu only for a window it has given the focus,
    // which a first click gives; nothing on the screen tells when mutter
    // has given it, and a menu asked for before then is refused.  So the
    // click and the menu's are tried again, a few times at most.
    const auto openMenu = [&] {
        input.movePointer(window.topLeft() + QPoint(104, 66));
        input.clickButton(leftButton);
        input.clickButton(rightButton);
        return QTest::qWaitFor([&] { return differingPixels(shot(menu), closed) > 20; }, patience / 3);
    };
    QVERIFY2(openMenu() || openMenu() || openMenu(), qPrintable(report("no context menu")));
    QVERIFY2(clickUntil(facePoint, leftButton, menu, closed, false), qPrintable(report("the context menu stayed")));
    QVERIFY2(clickUntil({164, 191}, leftButton, section, panel, true), qPrintable(report("no section after the menu")));
    const QString whatWasSaid = report("the program spoke");
    QVERIFY2(output.isEmpty() && errors.isEmpty(), qPrintable(whatWasSaid));
    program.kill();
    program.waitForFinished(5000);
}

QTEST_MAIN(QuietTest)
#include "tst_quiet.moc"
