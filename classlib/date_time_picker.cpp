// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "date_time_picker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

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
    // Up on the 30th of September gives the 1st, as the classic picker does.
    setWrapping(true);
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

// Tab leaves the picker at once; Qt's date field would first walk its
// sections, so its own handling is passed over on purpose.
bool DateTimePicker::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
}

// Coming back with Shift+Tab selects the day too, as coming with Tab does.
void DateTimePicker::focusInEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::BacktabFocusReason) {
        QDateTimeEdit::focusInEvent(event);
        return;
    }
    QFocusEvent forward(event->type(), Qt::TabFocusReason);
    QDateTimeEdit::focusInEvent(&forward);
}

void DateTimePicker::keyPressEvent(QKeyEvent *event)
{
    const bool opensCalendar = event->key() == Qt::Key_F4
            || (event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier);
    if (opensCalendar && calendarPopup())
        openCalendar();
    else if (event->key() == Qt::Key_Left && event->modifiers() == Qt::NoModifier)
        selectNeighbourSection(-1);
    else if (event->key() == Qt::Key_Right && event->modifiers() == Qt::NoModifier)
        selectNeighbourSection(1);
    else
        QDateTimeEdit::keyPressEvent(event);
}

// From the year, Right goes round to the day, and Left from the day to the
// year.
void DateTimePicker::selectNeighbourSection(int step)
{
    const int count = sectionCount();
    const int index = (currentSectionIndex() + step + count) % count;
    setCurrentSectionIndex(index);
    setSelectedSection(sectionAt(index));
}

void DateTimePicker::mousePressEvent(QMouseEvent *event)
{
    watchCalendar();
    QDateTimeEdit::mousePressEvent(event);
}

// Qt makes the calendar on first use; it is watched from then on.
void DateTimePicker::watchCalendar()
{
    if (m_watchingCalendar || !calendarWidget())
        return;
    m_watchingCalendar = true;
    calendarWidget()->window()->installEventFilter(this);
}

// Qt's calendar sets the field's date at every move and keeps it when it
// closes; Escape, which closes it, puts back the date it opened with, the
// calendar no longer telling of its days.
bool DateTimePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        m_dateAtOpening = date();
        tellCalendarDays(true);
    } else if (event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel)) {
        tellCalendarDays(false);
        setDate(m_dateAtOpening);
    } else if (event->type() == QEvent::Hide) {
        tellCalendarDays(false);
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

// The closed calendar still follows the field's date, and Qt's table view
// tells a screen reader its new day has the focus at every change; only an
// open calendar's day view hears of them.  The view's selection stays in
// step: Qt draws it anew when the calendar opens.
void DateTimePicker::tellCalendarDays(bool tell)
{
    auto view = calendarWidget()->findChild<QTableView *>();
    if (view && view->selectionModel())
        view->selectionModel()->blockSignals(!tell);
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
