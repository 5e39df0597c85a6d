// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QDateTimeEdit>

// A date field with a drop-down calendar, shown in the short date format,
// that the keyboard meets as the classic date picker: one Tab stop, Left
// and Right select the day, the month or the year, Up and Down change the
// selected one, F4 or Alt+Down opens the calendar, and Escape closes it with
// the date it had when it opened (Enter or a click on a day keeps the day
// chosen).  Its value can also be given as days since 30 December 1899, the
// way classic layout files store date-time values.
class DateTimePicker : public QDateTimeEdit
{
    Q_OBJECT
    Q_PROPERTY(double dateValue READ dateValue WRITE setDateValue)

public:
    explicit DateTimePicker(QWidget *parent = nullptr);

    double dateValue() const;
    void setDateValue(double days);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void openCalendar();
    void selectNeighbourSection(int step);
    void tellCalendarDays(bool tell);
    void watchCalendar();

    QDate m_dateAtOpening;
    bool m_watchingCalendar = false;
};
