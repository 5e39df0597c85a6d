// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "design_properties.h"

#include "colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace {

bool drawsOnWindowSurface(const QWidget *widget)
{
    return widget->isWindow() || qobject_cast<const QLabel *>(widget);
}

void applyColor(QWidget *widget, const char *property, QPalette::ColorRole surfaceRole,
                QPalette::ColorRole fieldRole)
{
    const QVariant name = widget->property(property);
    if (!name.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setColor(drawsOnWindowSurface(widget) ? surfaceRole : fieldRole,
                     ColorToQColor(ColorFromName(name.toString())));
    widget->setPalette(palette);
}

void applyFontHeight(QWidget *widget)
{
    const QVariant height = widget->property("fontHeight");
    if (!height.isValid())
        return;
    QFont font = widget->font();
    font.setPixelSize(height.toInt());
    widget->setFont(font);
}

// Bitmap faces come in fixed sizes, one set for each display resolution:
// at 125 % Windows puts its large-font "MS Sans Serif" in place, which
// grows faster than the scaled layout.  Outline faces scale with it.
void forceOutline(QWidget *widget)
{
    QFont font = widget->font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::ForceOutline));
    widget->setFont(font);
}

// A classic label sizes itself to its caption when it is loaded, and the
// layout file holds that size in the classic font.  A wider stand-in font
// needs a wider label; trailing blanks draw nothing and need no room.
void growToCaption(QLabel *label)
{
    QString caption = label->text();
    while (caption.endsWith(u' '))
        caption.chop(1);
    const QFontMetrics metrics(label->font());
    label->resize(label->size().expandedTo(QSize(metrics.horizontalAdvance(caption), metrics.height())));
}

void applyProperties(QWidget *widget)
{
    applyColor(widget, "color", QPalette::Window, QPalette::Base);
    applyColor(widget, "fontColor", QPalette::WindowText, QPalette::Text);
    applyFontHeight(widget);
    forceOutline(widget);
    if (auto label = qobject_cast<QLabel *>(widget))
        growToCaption(label);
}

} // namespace

void ApplyDesignProperties(QWidget *form)
{
    applyProperties(form);
    const auto children = form->findChildren<QWidget *>();
    for (QWidget *child : children)
        applyProperties(child);
}
