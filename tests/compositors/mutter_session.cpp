// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mutter_session.h"

#include "x_display.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

namespace {

const QString socketName = QStringLiteral("wayland-orvekta");
const QString monitorSize = QStringLiteral("1024x768");
// X keysyms of mutter's default toggle-maximized binding, Alt+F10.
constexpr quint32 altKey = 0xffe9;
constexpr quint32 f10Key = 0xffc7;
// This far below a window's top edge is its title bar.
constexpr int titleBarDepth = 10;

// XWayland's socket goes into /tmp/.X11-unix, which a booted system has
// with mode 1777; a bare root may lack it.
void ensureXSocketFolder()
{
    const QString folder = QStringLiteral("/tmp/.X11-unix");
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        ::chmod(qPrintable(folder), 01777);
}

// mutter dithers its background afresh in each frame, so colours a step
// apart are the same.
bool sameColour(QRgb colour, QRgb other)
{
    constexpr int dither = 8;
    return qAbs(qRed(colour) - qRed(other)) <= dither && qAbs(qGreen(colour) - qGreen(other)) <= dither
            && qAbs(qBlue(colour) - qBlue(other)) <= dither;
}

// The smallest rectangle with every pixel in which the images differ.
QRect differenceOf(const QImage &image, const QImage &other)
{
    if (image.size() != other.size())
        return {};
    QRect difference;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!sameColour(image.pixel(x, y), other.pixel(x, y)))
                difference |= QRect(x, y, 1, 1);
        }
    }
    return difference;
}

bool mutterOffersRemoteDesktop()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.gnome.Mutter.RemoteDesktop");
}

} // namespace

MutterSession::MutterSession(Client client)
    : CompositorSession(client, socketName), m_output(runtimeDirectory().filePath("mutter.log")), m_xWindow(*this)
{
    // The runtime folder holds the PipeWire sockets and XWayland's
    // authority file too.
    if (!runtimeDirectory().isValid() || !startPipeWire() || !startMutter() || !waitUntilReady()
        || !m_remoteDesktop.start())
        return;
    // The bare monitor, to tell the windows from later.
    m_background = screenshot();
    setRunning(!m_background.isNull());
}

MutterSession::~MutterSession()
{
    // mutter stops its XWayland as it quits.
    stop(m_mutter);
    stop(m_sessionManager);
    stop(m_pipeWire);
}

// mutter's screen casts go through PipeWire, whose session manager links
// a cast's stream to the tool that records it.
bool MutterSession::startPipeWire()
{
    for (QProcess *process : {&m_pipeWire, &m_sessionManager}) {
        process->setProcessEnvironment(clientEnvironment());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        endWithTest(*process);
    }
    m_pipeWire.start("pipewire", {});
    const QString socket = runtimeDirectory().filePath("pipewire-0");
    if (!QTest::qWaitFor([&socket] { return QFileInfo::exists(socket); }, 30000))
        return false;
    m_sessionManager.start("wireplumber", {});
    return m_sessionManager.waitForStarted(5000);
}

bool MutterSession::startMutter()
{
    QProcessEnvironment environment = compositorEnvironment();
    QStringList arguments{"--headless", "--virtual-monitor", monitorSize, "--wayland", "--wayland-display=" + socketName};
    if (client() == Client::X)
        ensureXSocketFolder();
    else
        arguments << "--no-x11";
    // libwayland-server prints each request its clients make, the only
    // place mutter tells where in its surface a client draws what.
    if (client() == Client::Wayland)
        environment.insert("WAYLAND_DEBUG", "server");
    environment.remove("DISPLAY");
    // Into a file: a pipe that fills while the test waits for a tool would
    // stall mutter.
    m_mutter.setProcessEnvironment(environment);
    m_mutter.setProcessChannelMode(QProcess::MergedChannels);
    m_mutter.setStandardOutputFile(m_output.fileName());
    endWithTest(m_mutter);
    m_mutter.start("mutter", arguments);
    return m_mutter.waitForStarted(5000) && m_output.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

// Ready once mutter offers its remote desktop and, with XWayland, has
// said which X display it listens on and written its authority file.
bool MutterSession::waitUntilReady()
{
    static const QRegularExpression listening("Using public X11 display (:\\d+)");
    const QDir runtime(runtimeDirectory().path());
    for (QDeadlineTimer deadline(60000); !deadline.hasExpired(); QTest::qWait(100)) {
        if (m_mutter.state() != QProcess::Running)
            return false;
        const QString display = listening.match(log()).captured(1);
        const QStringList authorities = runtime.entryList({".mutter-Xwaylandauth.*"}, QDir::Files | QDir::Hidden);
        const QString authority = authorities.isEmpty() ? QString() : runtime.filePath(authorities.first());
        setXDisplay(display, authority);
        const bool displaysKnown = client() == Client::Wayland || !(display.isEmpty() || authority.isEmpty());
        if (displaysKnown && mutterOffersRemoteDesktop())
            return true;
    }
    return false;
}

// What mutter printed besides its clients' requests, which go to the
// request log.
void MutterSession::readOutput()
{
    m_log += m_requests.read(m_output.readAll());
}

QString MutterSession::log()
{
    readOutput();
    return QString::fromLocal8Bit(m_log);
}

QImage MutterSession::screenshot() const
{
    return m_remoteDesktop.screenshot(clientEnvironment());
}

CompositorSession::WindowGeometry MutterSession::topLevelGeometry(const QString &title)
{
    return client() == Client::X ? m_xWindow.geometry(title) : waylandGeometry(title);
}

// Where on the monitor the window is shows in its pixels, all that differs
// from the bare monitor: Qt draws no shadow round it, nor does mutter.
// Where the client area is in it, only the opaque region Qt declares tells.
CompositorSession::WindowGeometry MutterSession::waylandGeometry(const QString &title)
{
    readOutput();
    const std::optional<WaylandRequestLog::TopLevel> topLevel = m_requests.topLevel(title);
    if (!topLevel)
        return {};
    const QRect outer = differenceOf(screenshot(), m_background);
    const QRect geometry = topLevel->windowGeometry;
    // A title bar may draw into the margin its surface has round the window
    // geometry, as wide on every side as left and above (Qt 6.11's Adwaita
    // draws its top edge a line above the geometry), and no further.
    const QSize overhang = outer.size() - geometry.size();
    // Until the screen shows the window as last committed, its client area
    // is not known there.
    if (overhang.width() < 0 || overhang.height() < 0 || overhang.width() > 2 * geometry.left()
        || overhang.height() > 2 * geometry.top())
        return {.client = QRect(), .outer = outer};
    // Where the window shows more than its geometry, only where it has the
    // pointer places it.
    const std::optional<QPoint> surfaceOrigin = overhang.isNull() ? outer.topLeft() - geometry.topLeft()
                                                                  : pointedSurfaceOrigin(title, outer);
    if (!surfaceOrigin || !outer.contains(geometry.translated(*surfaceOrigin)))
        return {.client = QRect(), .outer = outer};
    return {.client = topLevel->opaque.translated(*surfaceOrigin), .outer = outer};
}

// Where the window's surface is on the monitor, from where mutter tells
// the window the pointer is on it once the pointer is in its title bar.
// The pointer then leaves, so that it rests on no control.
std::optional<QPoint> MutterSession::pointedSurfaceOrigin(const QString &title, const QRect &outer)
{
    const QPoint inTitleBar(outer.center().x(), outer.top() + titleBarDepth);
    m_requests.forgetPointer();
    m_remoteDesktop.movePointer(inTitleBar);
    std::optional<QPoint> onSurface;
    const bool told = QTest::qWaitFor([&] {
        readOutput();
        const std::optional<WaylandRequestLog::TopLevel> topLevel = m_requests.topLevel(title);
        return topLevel && (onSurface = topLevel->pointer);
    }, 2000);
    m_remoteDesktop.movePointer(QPoint(0, 0));
    if (!told || !onSurface)
        return std::nullopt;
    return inTitleBar - *onSurface;
}

QRect MutterSession::workArea() const
{
    return QRect(QPoint(0, 0), m_background.size());
}

// A Wayland client is out of reach of X tools, and a headless mutter has
// no keyboard of its own: the keys come through the remote desktop.
void MutterSession::toggleMaximised(const QString &title)
{
    if (client() == Client::X)
        m_xWindow.toggleMaximised(title);
    else
        m_remoteDesktop.pressKeys({altKey, f10Key});
}
