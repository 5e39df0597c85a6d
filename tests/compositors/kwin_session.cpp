// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kwin_session.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

namespace {

const QString socketName = QStringLiteral("wayland-orvekta");
const QString scriptName = QStringLiteral("orvekta-windows");

QRect rectIn(const QString &text)
{
    const QStringList parts = text.split(',');
    if (parts.size() != 4)
        return {};
    const auto at = [&parts](int index) { return qRound(parts.at(index).toDouble()); };
    return QRect(at(0), at(1), at(2), at(3));
}

QDBusMessage callKWin(const QString &path, const QString &interface, const QString &method,
                      const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall("org.kde.KWin", path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

} // namespace

QString KWinSession::missing()
{
    if (QStandardPaths::findExecutable("kwin_wayland").isEmpty())
        return QStringLiteral("KWin is not installed (no kwin_wayland)");
    QProcess version;
    version.start("kwin_wayland", {"--version"});
    version.waitForFinished(20000);
    const QString said = QString::fromLocal8Bit(version.readAllStandardOutput()).trimmed();
    const int major = QRegularExpression(R"((\d+)\.\d+)").match(said).captured(1).toInt();
    if (major < 6)
        return QString("this KWin (%1) is older than Plasma 6's, for Qt 6").arg(said);
    return {};
}

// KWin's output fills the Xvfb screen, so the pointer is always over it
// and the keys xdotool sends go to KWin.
KWinSession::KWinSession(Client client, QSize desktop)
    : CompositorSession(client, socketName)
    , m_desktop(desktop)
    , m_input(QString("%1x%2x24").arg(desktop.width()).arg(desktop.height()))
    , m_xWindow(*this)
    , m_output(runtimeDirectory().filePath("kwin.log"))
{
    if (!runtimeDirectory().isValid() || !m_input.isRunning()) {
        m_log = "no private folder or Xvfb for KWin\n";
        return;
    }
    // The X11 backend draws into a window of the Xvfb, at its size.
    QStringList arguments{"--x11-display", m_input.name(), "--socket", socketName, "--no-lockscreen",
                          "--width", QString::number(desktop.width()), "--height", QString::number(desktop.height())};
    // KWin starts XWayland when the first X client connects, and hands its
    // display to the programs it starts, as a Plasma session's are: the one
    // started here prints it into KWin's log.
    if (client == Client::X)
        arguments << "--xwayland" << "printenv";
    m_kwin.setProcessEnvironment(kwinEnvironment());
    // Into a file: a pipe that fills while the test waits for a tool would
    // stall KWin.
    m_kwin.setProcessChannelMode(QProcess::MergedChannels);
    m_kwin.setStandardOutputFile(m_output.fileName());
    endWithTest(m_kwin);
    m_kwin.start("kwin_wayland", arguments);
    if (!m_kwin.waitForStarted(20000)) {
        m_log = m_kwin.errorString().toUtf8() + '\n';
        return;
    }
    setRunning(waitUntilReady());
    // KWin shows no pointer in its output; parked at the right edge, the
    // pointer is over no control of a window that is not maximised.
    if (isRunning())
        m_input.run("xdotool", {"mousemove", QString::number(m_desktop.width() - 1),
                                QString::number(m_desktop.height() / 2)});
}

KWinSession::~KWinSession()
{
    // KWin stops its XWayland as it quits.
    stop(m_kwin);
}

// KWin's settings, data and caches in folders of the session's own, so
// that the user's change nothing; its log on standard error with the
// script's lines, whatever the test's environment says.
QProcessEnvironment KWinSession::kwinEnvironment() const
{
    QProcessEnvironment environment = compositorEnvironment();
    for (const char *folder : {"CONFIG", "DATA", "CACHE", "STATE"})
        environment.insert(QString("XDG_%1_HOME").arg(folder), runtimeDirectory().filePath(QString(folder).toLower()));
    environment.insert("DISPLAY", m_input.name());
    environment.insert("QT_FORCE_STDERR_LOGGING", "1");
    environment.insert("QT_LOGGING_RULES", "js.debug=true");
    environment.remove("QT_MESSAGE_PATTERN");
    return environment;
}

// Ready once KWin runs the script and, with XWayland, has said which X
// display it serves and manages it.
bool KWinSession::waitUntilReady()
{
    if (!m_output.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    static const QRegularExpression display("^DISPLAY=(:\\d+)$", QRegularExpression::MultilineOption);
    bool scriptRuns = false;
    for (QDeadlineTimer deadline(60000); !deadline.hasExpired(); QTest::qWait(100)) {
        if (m_kwin.state() != QProcess::Running)
            return false;
        scriptRuns = scriptRuns || runWindowScript();
        if (client() == Client::X)
            setXDisplay(display.match(log()).captured(1));
        const bool displaysKnown = client() == Client::Wayland || (!xDisplay().isEmpty() && xWindowManagerReady());
        if (scriptRuns && displaysKnown)
            return true;
    }
    return false;
}

bool KWinSession::runWindowScript() const
{
    const QDBusReply<int> id = callKWin("/Scripting", "org.kde.kwin.Scripting", "loadScript",
                                        {QStringLiteral(ORVEKTA_KWIN_SCRIPT), scriptName});
    if (!id.isValid() || id.value() < 0)
        return false;
    return callKWin(QString("/Scripting/Script%1").arg(id.value()), "org.kde.kwin.Script", "run").type()
            != QDBusMessage::ErrorMessage;
}

// Qt reads which hints the window manager supports as it connects, and
// tells a frame only where the manager supports its extents: a program
// that connected before the manager was up would see no frame.  A Plasma
// session's own X clients start XWayland long before the user's programs.
bool KWinSession::xWindowManagerReady() const
{
    return run("xprop", {"-root", "_NET_SUPPORTED"}).contains("_NET_FRAME_EXTENTS");
}

// The script's lines update the windows it reports; the rest is KWin's log.
void KWinSession::readOutput()
{
    static const QRegularExpression reported(
            R"(orvekta-window (\S+) client (\S+) frame (\S+) caption (.*)$)");
    if (!m_output.isOpen())
        return;
    m_partLine += m_output.readAll();
    const qsizetype end = m_partLine.lastIndexOf('\n') + 1;
    const QString lines = QString::fromUtf8(m_partLine.first(end));
    m_partLine.remove(0, end);
    for (const QString &line : lines.split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = reported.match(line);
        if (match.hasMatch())
            m_windows.insert(match.captured(1), {.caption = match.captured(4), .client = rectIn(match.captured(2)),
                                                 .frame = rectIn(match.captured(3))});
        else
            m_log += line.toUtf8() + '\n';
    }
}

QString KWinSession::log()
{
    readOutput();
    return QString::fromUtf8(m_log);
}

QImage KWinSession::screenshot() const
{
    return m_input.screenshot();
}

// KWin draws the frame of a native Wayland window itself and tells the
// window nothing of its size (xdg-decoration has no word for it), so to
// the program the outer size is that of the client area.  An X window is
// told its frame in _NET_FRAME_EXTENTS.
CompositorSession::WindowGeometry KWinSession::topLevelGeometry(const QString &title)
{
    if (client() == Client::X)
        return m_xWindow.geometry(title);
    readOutput();
    for (const Reported &window : std::as_const(m_windows)) {
        if (window.caption.startsWith(title))
            return {.client = window.client, .outer = window.client};
    }
    return {};
}

QRect KWinSession::workArea() const
{
    return QRect(QPoint(0, 0), m_desktop);
}

// A native Wayland window is maximised when the frame KWin draws round it
// fills the work area.
bool KWinSession::fillsWorkArea(const WindowGeometry &geometry) const
{
    if (client() == Client::X)
        return CompositorSession::fillsWorkArea(geometry);
    return std::ranges::any_of(m_windows, [&](const Reported &window) {
        return window.client == geometry.client && window.frame == workArea();
    });
}

// Plasma's shortcut for maximising and restoring the active window; an X
// window gets the EWMH request its title bar's button sends, as on the
// other compositors.
void KWinSession::toggleMaximised(const QString &title)
{
    if (client() == Client::X)
        m_xWindow.toggleMaximised(title);
    else
        m_input.run("xdotool", {"key", "super+Page_Up"});
}
