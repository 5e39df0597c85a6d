// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// Qt moves the focus off a control that hides to the next control in tab
// order, and on again whenever that one hides in turn, and a screen reader
// announces every control on the way.  A FocusLanding, made before a
// change that hides some controls, takes the focus off them if one of them
// has it, so that it stays nowhere while they hide; land() then gives it,
// once, to where the user goes on.
class FocusLanding
{
public:
    explicit FocusLanding(const QList<QWidget *> &hiding);

    // Whether the focus was on one of the hiding controls and was taken.
    bool isTaken() const { return !m_takenFrom.isNull(); }
    // Gives the taken focus to the target; does nothing when none was taken.
    void land(QWidget *target);

private:
    QPointer<QWidget> m_takenFrom;
};
