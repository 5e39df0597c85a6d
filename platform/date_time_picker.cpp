/*
 * Exposes the edited date and time as fractional days since 30 December 1899: 1.5 is noon on 31
 * December.
 */
#include "date_time_picker.h"

#include <QLocale>

#include <cmath>

namespace {

const QDateTime &epoch()
{
    static const QDateTime start(QDate(1899, 12, 30), QTime(0, 0));
    return start;
}

constexpr double msPerDay = 86400000.0;

} // namespace

DateTimePicker::DateTimePicker(QWidget *parent)
    : QDateTimeEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
}

double DateTimePicker::dateValue() const
{
    return double(epoch().msecsTo(dateTime())) / msPerDay;
}

void DateTimePicker::setDateValue(double days)
{
    // Rounding, not truncation, keeps inexact day fractions from losing a millisecond.
    setDateTime(epoch().addMSecs(std::llround(days * msPerDay)));
}
