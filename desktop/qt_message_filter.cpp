// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_message_filter.h"

#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include <cstring>

namespace {

// A message Qt prints for another program's doing, by its category, its
// kind and its whole text.
struct KnownMessage
{
    const char *category;
    QtMsgType type;
    const char *text;
};

const KnownMessage knownMessages[] = {
    // Qt 6.8's AT-SPI bridge knows no window:destroy event, which Orca 48
    // listens for; Qt reads the listeners at start and whenever they change.
    {"qt.accessibility.atspi", QtWarningMsg, R"(^Subscription string not handled: "Window:Destroy:"$)"},
    // Orca on Debian testing asks each program for its own bus to talk
    // over (AT-SPI 2.5x); Qt 6.11's bridge has none to give, and Orca goes
    // on over the accessibility bus.
    {"qt.accessibility.atspi", QtWarningMsg,
     R"(^AtSpiAdaptor::applicationInterface does not implement "GetApplicationBusAddress" "/org/a11y/atspi/accessible/root"$)"},
    // The same Orca asks for an object it was told of after Qt has let it
    // go, and Qt's bridge says it has none by that path.
    {"qt.accessibility.atspi", QtWarningMsg, R"(^Could not find accessible on path: "/org/a11y/atspi/accessible/\d+"$)"},
    // Qt 6.4's AT-SPI bridge gives a screen reader 100 ms to answer each
    // key press, then delivers the key itself and says so: a busy Orca is
    // late.
    {"default", QtWarningMsg, R"(^QSpiApplication::keyEventError +"org\.freedesktop\.DBus\.Error\.NoReply" )"},
    // mutter tells Qt's text-input-v3 client that a closed menu's surface,
    // which Qt has already destroyed, lost the keyboard: Wayland hands that
    // surface on as null, and Qt takes the null for another surface.
    {"qt.qpa.wayland.textinput", QtWarningMsg,
     R"(^\S.*QWaylandTextInputv3::zwp_text_input_v3_leave\(wl_surface\*\) Got leave event for surface 0x0)"
     R"( focused surface 0x[0-9a-f]+$)"},
};

QtMessageHandler qtHandler = nullptr;

bool isKnown(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!context.category)
        return false;
    for (const KnownMessage &known : knownMessages) {
        if (type != known.type || std::strcmp(context.category, known.category) != 0)
            continue;
        const QRegularExpression text(QString::fromLatin1(known.text));
        if (text.match(message).hasMatch())
            return true;
    }
    return false;
}

void filterMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!isKnown(type, context, message))
        qtHandler(type, context, message);
}

} // namespace

void installQtMessageFilter()
{
    if (!qtHandler)
        qtHandler = qInstallMessageHandler(filterMessage);
}
