/*
 * Reads the moment from the installed source, or the system clock if none, then converts it to the
 * local date.
 */
#include "local_date.h"

namespace {

std::function<QDateTime()> &momentSource()
{
    static std::function<QDateTime()> source;
    return source;
}

} // namespace

QDate CurrentDate()
{
    const QDateTime now = momentSource() ? momentSource()() : QDateTime::currentDateTime();
    return now.toLocalTime().date();
}

void SetCurrentMomentSource(std::function<QDateTime()> source)
{
    momentSource() = std::move(source);
}
