// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <ctime>

// The value of TZ that puts this system's C library in the named zone
// ("Europe/Moscow"); local time in Qt comes from the C library.
QByteArray timeZoneVariable(const QByteArray &zone);

// Whether local times before 1970 follow TZ as well.
bool timeZoneVariableReachesBefore1970();

// Puts the process in another time zone until the object goes away.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const QByteArray &zone)
        : m_saved(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        apply(timeZoneVariable(zone), true);
    }
    ~ScopedTimeZone() { apply(m_saved, m_wasSet); }

    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    static void apply(const QByteArray &zone, bool set)
    {
        if (set)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
    }

    QByteArray m_saved;
    bool m_wasSet;
};
