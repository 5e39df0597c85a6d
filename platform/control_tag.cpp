/*
 * Keeps the tag as a Qt property on the control itself, under one name.
 */
#include "control_tag.h"

#include <QVariant>

namespace {
constexpr char tagProperty[] = "tag";
}

int Tag(const QObject *control)
{
    return control->property(tagProperty).toInt();
}

void SetTag(QObject *control, int tag)
{
    control->setProperty(tagProperty, tag);
}
