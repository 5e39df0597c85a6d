// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compositor_session.h"

#include <QMargins>

// The program's top-level window on a compositor's XWayland, read and
// driven with the X tools.
class XWaylandWindow
{
public:
    explicit XWaylandWindow(const CompositorSession &session) : m_session(session) {}

    // The client area as X has it, and round it the frame the window
    // manager declares in _NET_FRAME_EXTENTS.
    CompositorSession::WindowGeometry geometry(const QString &title);
    // The EWMH request a title bar's maximise button sends.
    void toggleMaximised(const QString &title);

private:
    QString window(const QString &title);
    QMargins frameExtents() const;

    const CompositorSession &m_session;
    QString m_window;
};
