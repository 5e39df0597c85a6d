// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resident_memory.h"

#include <QFile>
#include <QList>

#include <unistd.h>

qint64 residentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages, so 1000 pages of 4096 bytes give 4096000. A missing
    // field reads as 0.
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}
