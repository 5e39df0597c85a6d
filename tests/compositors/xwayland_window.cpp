// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xwayland_window.h"

#include "screen_probes.h"

#include <QRegularExpression>

CompositorSession::WindowGeometry XWaylandWindow::geometry(const QString &title)
{
    if (window(title).isEmpty())
        return {};
    const QString info = QString::fromLocal8Bit(m_session.run("xwininfo", {"-id", m_window}));
    const auto field = [&info](const char *name) { return windowInfoField(info, name); };
    const QRect client(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    return {.client = client, .outer = client.marginsAdded(frameExtents())};
}

void XWaylandWindow::toggleMaximised(const QString &title)
{
    m_session.run("wmctrl", {"-i", "-r", window(title), "-b", "toggle,maximized_vert,maximized_horz"});
}

// The window is looked up until it shows; its id stays the same after.
// mutter 44 on has its frames drawn by an X client, with the title of the
// window they frame; the window manager marks only the client window with
// WM_STATE.
QString XWaylandWindow::window(const QString &title)
{
    if (!m_window.isEmpty())
        return m_window;
    const QByteArray ids = m_session.run("xdotool", {"search", "--onlyvisible", "--name", '^' + title});
    for (const QByteArray &id : ids.split('\n')) {
        const QString candidate = QString::fromLatin1(id);
        if (!candidate.isEmpty() && m_session.run("xprop", {"-id", candidate, "WM_STATE"}).contains("window state:")) {
            m_window = candidate;
            break;
        }
    }
    return m_window;
}

// "_NET_FRAME_EXTENTS = left, right, top, bottom", or none at all.
QMargins XWaylandWindow::frameExtents() const
{
    static const QRegularExpression extents(R"(= (\d+), (\d+), (\d+), (\d+))");
    const QRegularExpressionMatch match =
            extents.match(QString::fromLatin1(m_session.run("xprop", {"-id", m_window, "-notype", "_NET_FRAME_EXTENTS"})));
    if (!match.hasMatch())
        return {};
    const auto at = [&match](int index) { return match.captured(index).toInt(); };
    return QMargins(at(1), at(3), at(2), at(4));
}
