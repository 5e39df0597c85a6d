// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "x_display.h"

#include <QProcess>
#include <QTemporaryDir>

// Debian's Orca, speech off, listening on the session's accessibility bus
// as a desktop's screen reader does, so that every Qt program started in
// the session presents itself to it.  Orca has an Xvfb of its own for its
// keyboard; the programs it reads may be on any display.
class ScreenReader
{
public:
    ScreenReader();
    ~ScreenReader();

    // Running once Orca has told the accessibility registry which events
    // it listens for.
    bool isRunning() const;

private:
    bool startAccessibilityBus();
    void startOrca();

    XDisplay m_display;
    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_orca;
    QString m_busAddress;
};
