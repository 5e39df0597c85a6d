// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "button_keys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// Clicks a form's push buttons on Enter through one event filter that they all share; other keys
// and events pass through untouched. Returning true consumes the key press, so the button doesn't
// handle it a second time.
class EnterClicksButton : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        static_cast<QPushButton *>(watched)->click();
        return true;
    }
};

} // namespace

void letEnterClickButtons(QWidget *form)
{
    // The form owns the filter. Only buttons that exist at this call are found, at whatever depth.
    auto *filter = new EnterClicksButton(form);
    const auto buttons = form->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        button->installEventFilter(filter);
}
