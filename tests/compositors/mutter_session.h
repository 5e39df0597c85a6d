// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compositor_session.h"
#include "mutter_remote_desktop.h"
#include "wayland_request_log.h"
#include "xwayland_window.h"

#include <QFile>
#include <QProcess>

#include <optional>

// GNOME's compositor for tests that run the real program: a headless
// mutter with one virtual monitor and no shell round it.  The test sees
// the monitor through a screen cast over PipeWire and types into mutter
// through a remote-desktop session, as desktop-sharing tools do.
class MutterSession : public CompositorSession
{
public:
    // With Client::X, mutter starts its XWayland; without, mutter logs
    // what its Wayland clients ask of it.
    explicit MutterSession(Client client);
    ~MutterSession() override;

    QString log() override;

    QImage screenshot() const override;
    WindowGeometry topLevelGeometry(const QString &title) override;
    // The whole monitor: mutter on its own has no panel.
    QRect workArea() const override;
    void toggleMaximised(const QString &title) override;
    // Keys and the pointer reach mutter through the remote desktop.
    const MutterRemoteDesktop &input() const { return m_remoteDesktop; }

private:
    bool startPipeWire();
    bool startMutter();
    bool waitUntilReady();
    void readOutput();
    WindowGeometry waylandGeometry(const QString &title);
    std::optional<QPoint> pointedSurfaceOrigin(const QString &title, const QRect &outer);

    QProcess m_pipeWire;
    QProcess m_sessionManager;
    QProcess m_mutter;
    QFile m_output;
    MutterRemoteDesktop m_remoteDesktop;
    WaylandRequestLog m_requests;
    XWaylandWindow m_xWindow;
    QByteArray m_log;
    // The monitor before any window showed.
    QImage m_background;
};
