// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>

// How the real program meets a compositor: as a native Wayland client, or
// as an X client of the compositor's XWayland.
enum class Client : std::uint8_t { Wayland, X };

// A private compositor for tests that run the real program, seen the way
// its user sees it: the desktop's pixels and where the window is on it.
// The compositor listens in a runtime folder of the session's own, which
// QTemporaryDir makes with mode 0700, so that its sockets clash with no
// other session's.
class CompositorSession
{
public:
    // A top-level window on the desktop: the part the program draws, and
    // the outer rectangle with the frame round it.
    struct WindowGeometry
    {
        QRect client;
        QRect outer;
    };

    virtual ~CompositorSession() = default;

    // Why sessions of this kind cannot run here, if they cannot.
    static QString missing() { return {}; }

    Client client() const { return m_client; }
    bool isRunning() const { return m_running; }
    // What the compositor printed, for failure messages.
    virtual QString log() = 0;

    // The environment of a client: the Wayland socket and, with XWayland,
    // the X display.
    QProcessEnvironment clientEnvironment() const;
    // Runs a client of this session and returns what it printed.
    QByteArray run(const QString &program, const QStringList &arguments,
                   const QString &workingDirectory = {}) const;

    virtual QImage screenshot() const = 0;
    // The shown top-level window whose title starts with the text; null
    // rectangles while there is none.
    virtual WindowGeometry topLevelGeometry(const QString &title) = 0;
    // The part of the desktop a maximised window gets.
    virtual QRect workArea() const = 0;
    // Whether the window as it is now fills the work area as a maximised one.
    virtual bool fillsWorkArea(const WindowGeometry &geometry) const { return geometry.outer == workArea(); }
    virtual void toggleMaximised(const QString &title) = 0;

protected:
    // The compositor listens on the Wayland socket of that name.
    CompositorSession(Client client, QString socketName);

    const QTemporaryDir &runtimeDirectory() const { return m_runtimeDirectory; }
    // The environment a compositor starts in: the session's runtime folder,
    // and no Wayland display of the test's.
    QProcessEnvironment compositorEnvironment() const;
    // Where XWayland listens, once the compositor has said, and the
    // authority file it wants, if any.
    QString xDisplay() const { return m_xDisplay; }
    void setXDisplay(const QString &display, const QString &authority = {});
    void setRunning(bool running) { m_running = running; }
    // Ends a process the session started, asking first.
    static void stop(QProcess &process);

private:
    const Client m_client;
    const QString m_socketName;
    QTemporaryDir m_runtimeDirectory;
    QString m_xDisplay;
    QString m_xAuthority;
    bool m_running = false;
};
