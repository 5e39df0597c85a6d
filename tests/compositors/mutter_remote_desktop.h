// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QProcessEnvironment>
#include <QString>

// A remote-desktop session with mutter, as a desktop-sharing tool opens
// it: keys reach mutter as the user's, and a screen cast of the monitor
// comes through PipeWire.  It ends when the test leaves the session bus.
class MutterRemoteDesktop : public QObject
{
    Q_OBJECT

public:
    // Opens the session and waits for the screen cast's PipeWire stream.
    bool start();

    // The monitor as the screen cast shows it now; the environment is
    // that of a PipeWire client.
    QImage screenshot(const QProcessEnvironment &environment) const;
    // Presses the keys, given as X keysyms, in order and releases them.
    void pressKeys(const QList<quint32> &keysyms) const;
    // Moves the pointer to the point on the monitor.
    void movePointer(QPoint position) const;
    // Presses and releases the pointer's button, given as Linux's input
    // code (BTN_LEFT, BTN_RIGHT).
    void clickButton(int button) const;

private slots:
    void onStreamAdded(uint node);

private:
    QString m_session;
    QString m_stream;
    uint m_node = 0;
};
