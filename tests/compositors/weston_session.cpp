// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "weston_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// weston's window fills the Xvfb screen, so the pointer is always over it
// and the keys xdotool sends go to weston.
constexpr int desktopWidth = 1024;
constexpr int desktopHeight = 768;
const QString socketName = QStringLiteral("wayland-1");

// The rectangle of "(x0, y0) -> (x1, y1)" in a scene-graph line.
std::optional<QRect> cornersIn(const QString &line)
{
    static const QRegularExpression corners(R"(\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))");
    const QRegularExpressionMatch match = corners.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    const auto at = [&match](int index) { return match.captured(index).toInt(); };
    return QRect(QPoint(at(1), at(2)), QPoint(at(3) - 1, at(4) - 1));
}

// The lines of the first output, layer or view whose heading contains the text.
QStringList blockOf(const QString &sceneGraph, const QString &heading)
{
    static const QRegularExpression anyHeading(R"(^\s*(Output|Layer|View) \d+)");
    QStringList block;
    for (const QString &line : sceneGraph.split('\n')) {
        const bool isHeading = anyHeading.match(line).hasMatch();
        if (isHeading && !block.isEmpty())
            break;
        if (!block.isEmpty() || (isHeading && line.contains(heading)))
            block << line;
    }
    return block;
}

std::optional<QRect> positionIn(const QStringList &block)
{
    for (const QString &line : block) {
        if (line.trimmed().startsWith("position:"))
            return cornersIn(line);
    }
    return std::nullopt;
}

QRect opaquePartIn(const QStringList &block, const QRect &rect)
{
    for (const QString &line : block) {
        if (line.contains("[fully opaque]"))
            return rect;
        if (line.contains("[opaque:"))
            return cornersIn(line).value_or(QRect());
    }
    return {};
}

// The smallest rectangle with every light pixel of the desktop in the area:
// weston's frame is light grey and white, its shadow and the desktop
// behind it darker.
QRect lightPartOf(const QImage &desktop, const QRect &area)
{
    constexpr int light = 160;
    const QRect inside = area & desktop.rect();
    QRect part;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(desktop.pixel(x, y)) >= light)
                part |= QRect(x, y, 1, 1);
        }
    }
    return part;
}

} // namespace

WestonSession::WestonSession(Client client) : CompositorSession(client, socketName), m_xWindow(*this)
{
    if (!runtimeDirectory().isValid() || !m_input.isRunning())
        return;
    QProcessEnvironment environment = compositorEnvironment();
    environment.insert("DISPLAY", m_input.name());
    m_weston.setProcessEnvironment(environment);
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    endWithTest(m_weston);
    // A configuration of weston's defaults but the on-screen keyboard, which
    // would cover the lower half of the window whenever a field takes the
    // focus.
    const QString configuration = runtimeDirectory().filePath("weston.ini");
    QFile configurationFile(configuration);
    if (!configurationFile.open(QIODevice::WriteOnly) || configurationFile.write("[input-method]\npath=\n") < 0)
        return;
    configurationFile.close();
    // --debug lets weston-screenshooter and weston-debug in; --idle-time=0
    // keeps the screen from locking.
    QStringList arguments{"--backend=x11-backend.so", "--use-pixman", "--debug", "--config=" + configuration,
                          "--idle-time=0", "--socket=" + socketName,
                          QString("--width=%1").arg(desktopWidth), QString("--height=%1").arg(desktopHeight)};
    if (client == Client::X)
        arguments << "--xwayland";
    m_weston.start("weston", arguments);
    setRunning(m_weston.waitForStarted(5000) && waitUntilReady());
    if (isRunning())
        parkPointer();
}

WestonSession::~WestonSession()
{
    // weston stops XWayland and its shell clients as it quits.
    stop(m_weston);
}

QString WestonSession::log()
{
    m_log += m_weston.readAll();
    return QString::fromLocal8Bit(m_log);
}

// Ready once the shell shows its panel and, with XWayland, weston has said
// which X display it listens on.
bool WestonSession::waitUntilReady()
{
    static const QRegularExpression listening("xserver listening on display (:\\d+)");
    for (QDeadlineTimer deadline(60000); !deadline.hasExpired(); QTest::qWait(100)) {
        if (m_weston.state() != QProcess::Running)
            return false;
        setXDisplay(listening.match(log()).captured(1));
        const bool displaysKnown = client() == Client::Wayland || !xDisplay().isEmpty();
        if (displaysKnown && !blockOf(sceneGraph(), "panel for output").isEmpty())
            return true;
    }
    return false;
}

// weston-screenshooter saves the desktop under a name of its own in the
// current folder, so each shot gets a fresh folder.
QImage WestonSession::screenshot() const
{
    const QTemporaryDir folder;
    run("weston-screenshooter", {}, folder.path());
    const QStringList shots = QDir(folder.path()).entryList({"*.png"}, QDir::Files);
    return shots.isEmpty() ? QImage() : QImage(QDir(folder.path()).filePath(shots.first()));
}

QString WestonSession::sceneGraph() const
{
    return QString::fromUtf8(run("weston-debug", {"scene-graph"}));
}

std::optional<WestonSession::View> WestonSession::topLevelView(const QString &title) const
{
    const QStringList block = blockOf(sceneGraph(), "top-level window '" + title);
    const std::optional<QRect> rect = positionIn(block);
    if (!rect)
        return std::nullopt;
    return View{.rect = *rect, .opaque = opaquePartIn(block, *rect)};
}

QRect WestonSession::workArea() const
{
    const QString graph = sceneGraph();
    const QRect output = positionIn(blockOf(graph, "Output 0")).value_or(QRect());
    const QRect panel = positionIn(blockOf(graph, "panel for output")).value_or(QRect());
    return QRect(QPoint(output.left(), panel.bottom() + 1), output.bottomRight());
}

CompositorSession::WindowGeometry WestonSession::topLevelGeometry(const QString &title)
{
    if (client() == Client::X)
        return shownFrame(m_xWindow.geometry(title));
    // Qt draws the title bar itself and marks only the client area opaque.
    const std::optional<View> view = topLevelView(title);
    return view ? WindowGeometry{.client = view->opaque, .outer = view->rect} : WindowGeometry{};
}

// weston 10 frames an X window without telling it the frame, so to the
// program the outer size is that of the client area.  weston 14 tells it
// a frame that takes in the drop shadow round it; of that, what shows on
// the desktop is the light frame, not the dark shadow.
CompositorSession::WindowGeometry WestonSession::shownFrame(const WindowGeometry &told) const
{
    if (told.outer == told.client)
        return told;
    return {.client = told.client, .outer = lightPartOf(screenshot(), told.outer)};
}

bool WestonSession::fillsWorkArea(const WindowGeometry &geometry) const
{
    if (client() == Client::Wayland)
        return CompositorSession::fillsWorkArea(geometry);
    // weston's frame round an X window: the title bar above, borders of
    // one width on the other sides.
    const QRect work = workArea();
    const QRect &client = geometry.client;
    const int border = client.left() - work.left();
    return border >= 0 && client.top() > work.top() + border && work.right() - client.right() == border
            && work.bottom() - client.bottom() == border;
}

// weston 10 maximises an X window from the shortcut in size only and never
// restores it.  Its xwm toggles an X window properly on the EWMH request
// that wmctrl sends, as it does from its title bar.
void WestonSession::toggleMaximised(const QString &title)
{
    if (client() == Client::X)
        m_xWindow.toggleMaximised(title);
    else
        m_input.run("xdotool", {"key", "super+shift+m"});
}

// weston draws the pointer into its screenshots; on the panel it covers
// nothing the tests look at.
void WestonSession::parkPointer() const
{
    m_input.run("xdotool", {"mousemove", QString::number(desktopWidth / 2), "0"});
}
