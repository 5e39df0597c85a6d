// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible_roles.h"

#include "accessible_calendar.h"
#include "picture_box.h"

#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QTableView>

namespace {

class AccessiblePicture : public QAccessibleWidget
{
public:
    explicit AccessiblePicture(PictureBox *box)
        : QAccessibleWidget(box, QAccessible::Graphic)
    {
    }

    // A box without a picture draws nothing: there is nothing to see.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (!static_cast<const PictureBox *>(widget())->hasPicture())
            state.invisible = true;
        return state;
    }
};

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String("PictureBox"))
        return new AccessiblePicture(static_cast<PictureBox *>(object));
    // The day table inside Qt's calendar: a QCalendarView in Qt 6.4, a
    // plain table view by its class name in Qt 6.8.
    auto view = qobject_cast<QTableView *>(object);
    auto calendar = view ? qobject_cast<QCalendarWidget *>(view->parent()) : nullptr;
    if (calendar)
        return accessibleCalendarDays(view, calendar);
    // A form is a plain widget, which Qt presents as a pane, not a window.
    auto widget = qobject_cast<QWidget *>(object);
    if (className == QLatin1String("QWidget") && widget && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
}
