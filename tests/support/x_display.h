// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

// A private Xvfb server for tests that run the real program, with the X
// tools they drive it by.
class XDisplay
{
public:
    // SCREEN as Xvfb takes it: WIDTHxHEIGHTxDEPTH.
    explicit XDisplay(const QString &screen = QStringLiteral("1024x768x24"));
    ~XDisplay();

    bool isRunning() const { return !m_name.isEmpty(); }
    QString name() const { return m_name; }

    // Runs an X client on this display and returns what it printed.
    QByteArray run(const QString &program, const QStringList &arguments) const;
    QImage screenshot() const;
    // A shown top-level window whose title starts with the text, if any.
    QString findWindow(const QString &title) const;
    // Waits for such a window.
    QString waitForWindow(const QString &title) const;
    void click(int x, int y) const;
    // Whether a window manager has taken over the screen.
    bool hasWindowManager() const;
    // Asks the window to close, as a window manager's close button does.
    void requestClose(const QString &window) const;

private:
    QProcess m_server;
    QString m_name;
};

// Ends the process when the test process dies, even by a crash.
void endWithTest(QProcess &process);

// The environment, less what the test library sets for its own process: a
// Qt program that inherits QT_QTESTLIB_RUNNING takes itself for a unit test,
// and Qt's Wayland plugin then follows each expose with a transparent buffer
// of its own, committed as unchanged, which a compositor may show in place
// of the window.  No desktop session starts a program so.
QProcessEnvironment withoutTestLibraryMarks(QProcessEnvironment environment);
