// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility_bus.h"

#include <QByteArray>
#include <QtGlobal>

// Qt 6.4 reads IsEnabled and ScreenReaderEnabled once, when org.a11y.Bus
// appears, and never hears them change: a window shown before a screen
// reader turned the bus on stayed out of its tree.  Told that accessibility
// is always on, Qt registers the window whenever the bus appears, as it
// already does on X when the bus is there at start-up.  Qt 6.8 follows
// IsEnabled itself; any Qt between is told too, as it has not been checked.
// Qt's gtk3 platform theme starts GTK, and GTK then starts its own
// accessibility bridge, which would present GTK's windows, of which the
// program has none, and opens a socket in the runtime folder the
// confinement keeps closed: told not to, GTK leaves the program's
// windows to Qt's bridge and says nothing.
void followAccessibilityBus()
{
    if (!qEnvironmentVariableIsSet("NO_AT_BRIDGE"))
        qputenv("NO_AT_BRIDGE", QByteArray("1"));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", QByteArray("1"));
#endif
}
