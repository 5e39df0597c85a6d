// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scoped_time_zone.h"

#include <QHash>

// The Windows C runtime takes TZ as a three-letter name and the hours west
// of UTC, with summer time by US rules only, so each zone is given by its
// standard time.  The moments the suites take in Moscow fall in it.
QByteArray timeZoneVariable(const QByteArray &zone)
{
    static const QHash<QByteArray, QByteArray> standardTimes = {
        {"UTC", "UTC0"},
        {"Europe/Moscow", "MSK-3"},
        {"Pacific/Kiritimati", "LIN-14"},
        {"America/St_Johns", "NST3:30"},
        {"Pacific/Auckland", "NZS-12"},
        {"Asia/Jerusalem", "IST-2"},
    };
    const auto found = standardTimes.constFind(zone);
    if (found == standardTimes.cend())
        qFatal("no Windows TZ value for the zone %s", zone.constData());
    return *found;
}

// The C runtime converts no time before 1970; Qt takes those from the zone
// Windows is set to.
bool timeZoneVariableReachesBefore1970()
{
    return false;
}
