// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focus_landing.h"

#include <QApplication>

// Takes the focus from a hiding control and remembers that control, so that land() knows there is
// focus to give.
FocusLanding::FocusLanding(const QList<QWidget *> &hiding)
{
    QWidget *focused = QApplication::focusWidget();
    if (!hiding.contains(focused))
        return;
    m_takenFrom = focused;
    focused->clearFocus();
}

void FocusLanding::land(QWidget *target)
{
    if (!isTaken())
        return;
    // Cleared before the focus moves, so a second call does nothing.
    m_takenFrom.clear();
    target->setFocus(Qt::OtherFocusReason);
}
