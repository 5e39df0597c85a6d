// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "control_tag.h"

#include <QHash>

namespace {

// Tags are read and written on every timer tick, so they live in a table
// keyed by the control rather than in a dynamic property, whose lookup by
// name walks the control's whole list of properties first.  A control's
// entry goes with the control.
QHash<const QObject *, int> &tags()
{
    static QHash<const QObject *, int> table;
    return table;
}

} // namespace

int tag(const QObject *control)
{
    return tags().value(control, 0);
}

void setTag(QObject *control, int value)
{
    auto entry = tags().find(control);
    if (entry != tags().end()) {
        entry.value() = value;
        return;
    }
    tags().insert(control, value);
    QObject::connect(control, &QObject::destroyed, [control] { tags().remove(control); });
}
