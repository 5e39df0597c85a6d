// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mutter_remote_desktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>

namespace {

// Drives mutter over the session bus with blocking calls, through one remote-desktop session and
// the screen cast tied to it. start() keeps the session path, the stream path and, from a signal,
// the PipeWire node. Input calls use the session path, pointer motion the stream path too, and
// screenshots the node, so start() must succeed before them.
const QString remoteDesktop = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString screenCast = QStringLiteral("org.gnome.Mutter.ScreenCast");

QDBusMessage call(const QString &service, const QString &path, const QString &interface, const QString &method,
                  const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

// The first answer of a call, as the type; a default one on failure.
template<typename T>
T answer(const QDBusMessage &reply)
{
    // An error reply carries its text as a string, which does not convert to the D-Bus types asked
    // for here and so gives a default too.
    return reply.arguments().isEmpty() ? T() : qdbus_cast<T>(reply.arguments().constFirst());
}

} // namespace

// The screen cast belongs to the remote-desktop session, so that one
// Start begins both; an empty connector records the primary monitor.
bool MutterRemoteDesktop::start()
{
    m_session = answer<QDBusObjectPath>(call(remoteDesktop, "/org/gnome/Mutter/RemoteDesktop", remoteDesktop,
                                             "CreateSession")).path();
    if (m_session.isEmpty())
        return false;
    const QDBusVariant id = answer<QDBusVariant>(call(remoteDesktop, m_session, "org.freedesktop.DBus.Properties",
                                                      "Get", {remoteDesktop + ".Session", "SessionId"}));
    const QVariantMap castOptions{{"remote-desktop-session-id", id.variant()}};
    const QString cast = answer<QDBusObjectPath>(call(screenCast, "/org/gnome/Mutter/ScreenCast", screenCast,
                                                      "CreateSession", {castOptions})).path();
    // If no cast was created, its path is empty and this call fails as well, so the one check on
    // m_stream covers both.
    m_stream = answer<QDBusObjectPath>(call(screenCast, cast, screenCast + ".Session", "RecordMonitor",
                                            {QString(), QVariantMap()})).path();
    if (m_stream.isEmpty())
        return false;
    // Connected before Start, because the signal may come as soon as the session runs and a later
    // connection could miss it.
    QDBusConnection::sessionBus().connect(screenCast, m_stream, screenCast + ".Stream", "PipeWireStreamAdded", this,
                                          SLOT(onStreamAdded(uint)));
    if (call(remoteDesktop, m_session, remoteDesktop + ".Session", "Start").type() == QDBusMessage::ErrorMessage)
        return false;
    // The slot runs from the event loop, which qWaitFor keeps turning; node 0 means none has been
    // announced yet.
    return QTest::qWaitFor([this] { return m_node != 0; }, 30000);
}

void MutterRemoteDesktop::onStreamAdded(uint node)
{
    m_node = node;
}

QImage MutterRemoteDesktop::screenshot(const QProcessEnvironment &environment) const
{
    QProcess gstreamer;
    gstreamer.setProcessEnvironment(environment);
    // The PNG comes through standard output, so -q keeps the tool's own messages out of the image
    // bytes. Output that does not decode gives a null image.
    gstreamer.start("gst-launch-1.0", {"-q", "pipewiresrc", QString("path=%1").arg(m_node), "num-buffers=1", "!",
                                       "videoconvert", "!", "pngenc", "!", "fdsink"});
    gstreamer.waitForFinished(20000);
    return QImage::fromData(gstreamer.readAllStandardOutput(), "PNG");
}

void MutterRemoteDesktop::pressKeys(const QList<quint32> &keysyms) const
{
    const auto notify = [this](quint32 keysym, bool pressed) {
        call(remoteDesktop, m_session, remoteDesktop + ".Session", "NotifyKeyboardKeysym", {keysym, pressed});
    };
    for (const quint32 keysym : keysyms)
        notify(keysym, true);
    // Reverse order keeps a modifier down until its key is up: Alt, F10 pressed is F10, Alt
    // released.
    const QList<quint32> releaseOrder(keysyms.crbegin(), keysyms.crend());
    for (const quint32 keysym : releaseOrder)
        notify(keysym, false);
}

// The pointer moves in the coordinates of the screen cast's stream, which
// records the whole monitor.
void MutterRemoteDesktop::movePointer(QPoint position) const
{
    call(remoteDesktop, m_session, remoteDesktop + ".Session", "NotifyPointerMotionAbsolute",
         {m_stream, double(position.x()), double(position.y())});
}

void MutterRemoteDesktop::clickButton(int button) const
{
    // Each call waits for its reply, so the press is answered before the release is sent.
    for (const bool pressed : {true, false})
        call(remoteDesktop, m_session, remoteDesktop + ".Session", "NotifyPointerButton", {button, pressed});
}
