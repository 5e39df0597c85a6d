// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "confinement.h"

#include <QLoggingCategory>
#include <QSysInfo>

Q_LOGGING_CATEGORY(lcConfinement, "orvekta.confinement", QtWarningMsg)

// Landlock and seccomp are Linux's; on Windows, as on any other system, the
// program keeps its promise of no files and no network by what its code
// does alone.
void confineProcess()
{
    qCDebug(lcConfinement, "not confined: %s has neither Landlock nor seccomp",
            qUtf8Printable(QSysInfo::prettyProductName()));
}
