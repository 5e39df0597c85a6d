#pragma once

#include "x_display.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>

#include <optional>

// A private weston compositor for tests that run the real program.  Its X11
// backend shows the desktop in a window on a private Xvfb, so keys that
// xdotool sends there reach weston as the user's input.  With XWayland,
// X clients can connect to weston's X display too.
class WestonSession
{
public:
    // A surface as weston's scene graph shows it, in desktop coordinates:
    // all of it, and the part its client declared opaque.
    struct View
    {
        QRect rect;
        QRect opaque;
    };

    explicit WestonSession(bool withXWayland);
    ~WestonSession();

    bool isRunning() const { return m_ready; }
    // What weston printed, for failure messages.
    QString log();

    // The environment of a client: the Wayland socket and, with XWayland,
    // the X display.
    QProcessEnvironment clientEnvironment() const;
    // Runs a client of this session and returns what it printed.
    QByteArray run(const QString &program, const QStringList &arguments,
                   const QString &workingDirectory = {}) const;

    QImage screenshot() const;
    std::optional<View> topLevelView(const QString &title) const;
    // The part of the desktop a maximised window gets: all but the panel.
    QRect workArea() const;

    void pressKeys(const QString &keys) const;

private:
    bool waitUntilReady(bool withXWayland);
    QString sceneGraph() const;
    void parkPointer() const;

    QTemporaryDir m_runtimeDirectory;
    XDisplay m_input;
    QProcess m_weston;
    QByteArray m_log;
    QString m_xDisplay;
    bool m_ready = false;
};
