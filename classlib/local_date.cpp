// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "local_date.h"

#include <cstdlib>
#include <string>

namespace {

std::function<QDateTime()> &momentSource()
{
    static std::function<QDateTime()> source;
    return source;
}

// Zone offsets are whole seconds, so the local date can only change where
// a new second begins.  Asking for it every millisecond needs the costly
// conversion to local time once a second, and again whenever TZ changes.
struct DateOfSecond
{
    qint64 second = -1;
    bool zoneSet = false;
    std::string zone;
    QDate date;

    bool holds(qint64 atSecond, const char *currentZone) const
    {
        if (atSecond != second)
            return false;
        return currentZone ? zoneSet && zone == currentZone : !zoneSet;
    }
};

} // namespace

QDate currentDate()
{
    const qint64 msecs = momentSource() ? momentSource()().toMSecsSinceEpoch()
                                        : QDateTime::currentMSecsSinceEpoch();
    const qint64 second = msecs >= 0 ? msecs / 1000 : (msecs - 999) / 1000;
    const char *zone = std::getenv("TZ");
    static DateOfSecond known;
    if (!known.holds(second, zone)) {
        known.second = second;
        known.zoneSet = zone != nullptr;
        known.zone = zone ? zone : "";
        known.date = QDateTime::fromMSecsSinceEpoch(second * 1000).toLocalTime().date();
    }
    return known.date;
}

void setCurrentMomentSource(std::function<QDateTime()> source)
{
    momentSource() = std::move(source);
}
