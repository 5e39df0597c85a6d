// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scoped_time_zone.h"

// The C library reads the zone's rules from the system's time zone database.
QByteArray timeZoneVariable(const QByteArray &zone)
{
    return zone;
}

bool timeZoneVariableReachesBefore1970()
{
    return true;
}
