// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_reader.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

namespace {

constexpr int patience = 60000;
const QString busService = QStringLiteral("org.a11y.Bus");
const QString busPath = QStringLiteral("/org/a11y/bus");

// Speech, key echo and braille off, in the general settings and the profile.
const QByteArray settings = R"({"general": {"enableSpeech": false, "enableKeyEcho": false, "enableBraille": false},)"
                            R"( "profiles": {"default": {"profile": ["Default", "default"], "enableSpeech": false,)"
                            R"( "enableKeyEcho": false, "enableBraille": false}}, "pronunciations": {},)"
                            R"( "keybindings": {}})";

QDBusMessage callBus(const QString &interface, const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(busService, busPath, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

// How many event listeners the accessibility registry knows of.
int registeredListeners(const QString &busAddress)
{
    const QDBusConnection bus = QDBusConnection::connectToBus(busAddress, QStringLiteral("orvekta-accessibility"));
    const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
            "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry", "GetRegisteredEvents"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    const QDBusArgument listeners = reply.arguments().constFirst().value<QDBusArgument>();
    int count = 0;
    listeners.beginArray();
    while (!listeners.atEnd()) {
        QString owner;
        QString event;
        listeners.beginStructure();
        listeners >> owner >> event;
        listeners.endStructure();
        ++count;
    }
    listeners.endArray();
    return count;
}

} // namespace

ScreenReader::ScreenReader()
{
    if (!m_display.isRunning() || !m_home.isValid() || !startAccessibilityBus())
        return;
    startOrca();
}

ScreenReader::~ScreenReader()
{
    // unshare holds SIGTERM back while it waits; killed, it takes its
    // namespace and Orca with it.
    m_orca.kill();
    m_orca.waitForFinished(5000);
    m_bus.terminate();
    m_bus.waitForFinished(5000);
}

// As a desktop starts it (at-spi2-core's autostart entry), with its
// settings in memory, and turned on as a desktop does while a screen reader
// runs; IsEnabled is what every release of Qt and at-spi2-core reads.
bool ScreenReader::startAccessibilityBus()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display.name());
    environment.insert("GSETTINGS_BACKEND", "memory");
    m_bus.setProcessEnvironment(environment);
    m_bus.setStandardOutputFile(QProcess::nullDevice());
    m_bus.setStandardErrorFile(QProcess::nullDevice());
    endWithTest(m_bus);
    m_bus.start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
    const bool launched = QTest::qWaitFor([] {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(busService).value();
    }, patience);
    if (!launched)
        return false;
    callBus("org.freedesktop.DBus.Properties", "Set",
            {"org.a11y.Status", "IsEnabled", QVariant::fromValue(QDBusVariant(true))});
    const QDBusMessage address = callBus("org.a11y.Bus", "GetAddress");
    m_busAddress = address.arguments().value(0).toString();
    return !m_busAddress.isEmpty();
}

// Orca refuses to start while another Orca of the same user runs anywhere
// on the machine, as in suites run side by side, so it gets a process-ID
// namespace of its own, with a /proc of its own (made private first:
// inside a chroot "/" is no mount point whose propagation could change).
void ScreenReader::startOrca()
{
    const QString prefs = m_home.filePath("orca");
    QFile file(prefs + "/user-settings.conf");
    if (!QDir().mkpath(prefs) || !file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
        return;
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display.name());
    environment.insert("LANG", "ru_RU.UTF-8");
    environment.insert("GSETTINGS_BACKEND", "memory");
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(name, m_home.path());
    environment.remove("WAYLAND_DISPLAY");
    QStringList arguments;
    if (::getuid() != 0)
        arguments << "--user" << "--map-current-user";
    arguments << "--pid" << "--fork" << "--mount" << "--propagation" << "unchanged" << "--kill-child" << "sh" << "-c"
              << "mount --make-private /proc && mount -t proc proc /proc && exec orca --user-prefs \"$0\"" << prefs;
    m_orca.setProcessEnvironment(environment);
    m_orca.setStandardInputFile(QProcess::nullDevice());
    m_orca.setStandardOutputFile(QProcess::nullDevice());
    m_orca.setStandardErrorFile(QProcess::nullDevice());
    endWithTest(m_orca);
    m_orca.start("unshare", arguments);
}

bool ScreenReader::isRunning() const
{
    return !m_busAddress.isEmpty() && QTest::qWaitFor([this] {
        return m_orca.state() == QProcess::Running && registeredListeners(m_busAddress) > 0;
    }, patience);
}
