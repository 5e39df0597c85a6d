// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compositor_session.h"
#include "x_display.h"
#include "xwayland_window.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSize>

// KDE Plasma's compositor for tests that run the real program: KWin for
// Qt 6 with its Breeze window frame, on its X11 backend, which shows its
// one output in a window on a private Xvfb, as weston's does.  Keys that
// xdotool sends there reach KWin as the user's.  A script that KWin runs
// reports where each window and its frame are.
class KWinSession : public CompositorSession
{
public:
    // With Client::X, KWin starts its XWayland.  The output, and the Xvfb
    // screen it fills, have the size given.
    explicit KWinSession(Client client, QSize desktop = QSize(1024, 768));
    ~KWinSession() override;

    // No KWin, or one older than Plasma 6's.
    static QString missing();

    QString log() override;

    QImage screenshot() const override;
    WindowGeometry topLevelGeometry(const QString &title) override;
    // The whole output: KWin on its own has no panel.
    QRect workArea() const override;
    bool fillsWorkArea(const WindowGeometry &geometry) const override;
    void toggleMaximised(const QString &title) override;

private:
    // A window as KWin's script last reported it, in output coordinates.
    struct Reported
    {
        QString caption;
        QRect client;
        QRect frame;
    };

    QProcessEnvironment kwinEnvironment() const;
    bool waitUntilReady();
    bool runWindowScript() const;
    bool xWindowManagerReady() const;
    void readOutput();

    const QSize m_desktop;
    XDisplay m_input;
    XWaylandWindow m_xWindow;
    QProcess m_kwin;
    QFile m_output;
    QByteArray m_log;
    QByteArray m_partLine;
    QHash<QString, Reported> m_windows;
};
