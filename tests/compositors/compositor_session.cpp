// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compositor_session.h"

#include <utility>

// Builds the environments of a compositor and its clients, runs short client tools and ends
// longer-lived processes. A client's environment is the compositor's plus the socket name, and an
// X display once setXDisplay has given one. It is put together anew at each call, so a tool run
// before then gets no DISPLAY.
CompositorSession::CompositorSession(Client client, QString socketName)
    : m_client(client), m_socketName(std::move(socketName))
{
}

QProcessEnvironment CompositorSession::compositorEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", m_runtimeDirectory.path());
    environment.remove("WAYLAND_DISPLAY");
    // libwayland prefers an inherited WAYLAND_SOCKET descriptor to a display name, so it would
    // override the name clients get later.
    environment.remove("WAYLAND_SOCKET");
    return environment;
}

QProcessEnvironment CompositorSession::clientEnvironment() const
{
    QProcessEnvironment environment = compositorEnvironment();
    environment.insert("WAYLAND_DISPLAY", m_socketName);
    if (m_xDisplay.isEmpty()) {
        environment.remove("DISPLAY");
        return environment;
    }
    environment.insert("DISPLAY", m_xDisplay);
    if (!m_xAuthority.isEmpty())
        environment.insert("XAUTHORITY", m_xAuthority);
    return environment;
}

void CompositorSession::setXDisplay(const QString &display, const QString &authority)
{
    m_xDisplay = display;
    m_xAuthority = authority;
}

QByteArray CompositorSession::run(const QString &program, const QStringList &arguments,
                                  const QString &workingDirectory) const
{
    QProcess process;
    process.setProcessEnvironment(clientEnvironment());
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    // A tool that cannot start or overruns 20 seconds gives whatever output has arrived, perhaps
    // none.
    process.waitForFinished(20000);
    return process.readAllStandardOutput();
}

void CompositorSession::stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(5000);
}
