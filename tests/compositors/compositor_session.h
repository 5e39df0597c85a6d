// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

// How the real program meets a compositor: as a native Wayland client, or
// as an X client of the compositor's XWayland.
enum class Client : std::uint8_t { Wayland, X };

// A private compositor for tests that run the real program, seen the way
// its user sees it: the desktop's pixels and where the window is on it.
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

    Client client() const { return m_client; }
    virtual bool isRunning() const = 0;
    // What the compositor printed, for failure messages.
    virtual QString log() = 0;

    // The environment of a client: the Wayland socket and, with XWayland,
    // the X display.
    virtual QProcessEnvironment clientEnvironment() const = 0;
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
    explicit CompositorSession(Client client) : m_client(client) {}

private:
    const Client m_client;
};
