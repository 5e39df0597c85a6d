// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compositor_session.h"

#include <QProcess>

QByteArray CompositorSession::run(const QString &program, const QStringList &arguments,
                                  const QString &workingDirectory) const
{
    QProcess process;
    process.setProcessEnvironment(clientEnvironment());
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    process.waitForFinished(20000);
    return process.readAllStandardOutput();
}
