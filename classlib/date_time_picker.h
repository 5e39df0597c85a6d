// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTimeEdit>

// A date field with a drop-down calendar, shown in the short date format;
// F4 or Alt+Down opens the calendar, as in the classic date picker.  Its
// value can also be given as days since 30 December 1899, the way classic
// layout files store date-time values.
class DateTimePicker : public QDateTimeEdit
{
    Q_OBJECT
    Q_PROPERTY(double dateValue READ dateValue WRITE setDateValue)

public:
    explicit DateTimePicker(QWidget *parent = nullptr);

    double dateValue() const;
    void setDateValue(double days);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openCalendar();
};
