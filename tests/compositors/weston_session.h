// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compositor_session.h"
#include "x_display.h"
#include "xwayland_window.h"

#include <QProcess>

#include <optional>

// A private weston compositor for tests that run the real program.  Its X11
// backend shows the desktop in a window on a private Xvfb, so keys that
// xdotool sends there reach weston as the user's input.  With XWayland,
// X clients can connect to weston's X display too.
class WestonSession : public CompositorSession
{
public:
    // With Client::X, weston starts its XWayland.
    explicit WestonSession(Client client);
    ~WestonSession() override;

    QString log() override;

    QImage screenshot() const override;
    WindowGeometry topLevelGeometry(const QString &title) override;
    // All of the desktop but the panel.
    QRect workArea() const override;
    bool fillsWorkArea(const WindowGeometry &geometry) const override;
    void toggleMaximised(const QString &title) override;
    // The Xvfb that shows the desktop and sends weston its input.
    const XDisplay &input() const { return m_input; }

private:
    // A surface as weston's scene graph shows it, in desktop coordinates:
    // all of it, and the part its client declared opaque.
    struct View
    {
        QRect rect;
        QRect opaque;
    };

    bool waitUntilReady();
    std::optional<View> topLevelView(const QString &title) const;
    WindowGeometry shownFrame(const WindowGeometry &told) const;
    QString sceneGraph() const;
    void parkPointer() const;

    XDisplay m_input;
    XWaylandWindow m_xWindow;
    QProcess m_weston;
    QByteArray m_log;
};
