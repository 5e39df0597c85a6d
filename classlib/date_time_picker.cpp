// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "date_time_picker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <cmath>

namespace {

// Whole days count from this date; the fraction is the time of day on the
// wall clock, so no time zone ever enters the value.
const QDate epoch(1899, 12, 30);
constexpr qint64 msPerDay = 86400000;

} // namespace

DateTimePicker::DateTimePicker(QWidget *parent)
    : QDateTimeEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
}

// Before the epoch the whole days are negative and the time of day still
// counts forward, as in the classic date-time format: -1.25 is 29 December
// 1899, 6:00.
double DateTimePicker::dateValue() const
{
    const double days = double(epoch.daysTo(date()));
    const double fraction = double(time().msecsSinceStartOfDay()) / msPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

void DateTimePicker::setDateValue(double days)
{
    const double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * msPerDay);
    QDate day = epoch.addDays(qint64(whole));
    if (ms >= msPerDay) {
        day = day.addDays(1);
        ms -= msPerDay;
    }
    setDateTime(QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(ms))));
}

void DateTimePicker::keyPressEvent(QKeyEvent *event)
{
    const bool opensCalendar = event->key() == Qt::Key_F4
            || (event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier);
    if (opensCalendar && calendarPopup())
        openCalendar();
    else
        QDateTimeEdit::keyPressEvent(event);
}

// Qt opens the calendar only when its drop-down arrow is pressed, so the
// keys press that arrow.
void DateTimePicker::openCalendar()
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPointF arrow = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(this, &press);
}
