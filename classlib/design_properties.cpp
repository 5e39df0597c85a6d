// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "design_properties.h"

#include "colors.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainterPath>
#include <QVariant>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <array>
#include <utility>

namespace {

bool drawsOnWindowSurface(const QWidget *widget)
{
    return widget->isWindow() || qobject_cast<const QLabel *>(widget);
}

void applyColor(const QWidget *widget, QPalette &palette, const char *property,
                QPalette::ColorRole surfaceRole, QPalette::ColorRole fieldRole)
{
    const QVariant name = widget->property(property);
    if (name.isValid())
        palette.setColor(drawsOnWindowSurface(widget) ? surfaceRole : fieldRole,
                         colorToQColor(colorFromName(name.toString())));
}

// Each change of a widget's palette or font reaches all of its children,
// and a line edit lays its text out again for each font: both colours go in
// at once, and a font only where it differs from the one inherited.
void applyColors(QWidget *widget)
{
    QPalette palette = widget->palette();
    applyColor(widget, palette, "color", QPalette::Window, QPalette::Base);
    applyColor(widget, palette, "fontColor", QPalette::WindowText, QPalette::Text);
    const QPalette &current = widget->palette();
    if (palette.resolveMask() != current.resolveMask() || palette != current)
        widget->setPalette(palette);
}

// The face a font of this name is drawn in, as Windows' font mapper picks
// it: the face itself where the desktop has it, else the first of its
// substitutes that it has.  Settled here, once, Qt need not ask the
// desktop's fallbacks for the missing face at every size and script before
// it tries the substitutes.
QString installedFace(const QString &face)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &name : QStringList{face} + QFont::substitutes(face)) {
        const auto found = std::ranges::find_if(installed, [&name](const QString &family) {
            return family.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found != installed.end())
            return *found;
    }
    return face;
}

// Bitmap faces come in fixed sizes, one set for each display resolution:
// at 125 % Windows puts its large-font "MS Sans Serif" in place, which
// grows faster than the scaled layout.  Outline faces scale with it.
void applyFont(QWidget *widget)
{
    QFont font = widget->font();
    const QString face = installedFace(font.family());
    if (face.compare(font.family(), Qt::CaseInsensitive) != 0)
        font.setFamilies({face});
    const QVariant height = widget->property("fontHeight");
    if (height.isValid())
        font.setPixelSize(height.toInt());
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::ForceOutline));
    if (font != widget->font())
        widget->setFont(font);
}

// Where the designed face, "MS Sans Serif", puts its baseline below the top
// of a line, by character height: its cells are 13, 20 and 24 rows, with
// 2, 4 and 5 rows below the baseline.
constexpr std::array<std::pair<int, int>, 3> designedAscents{{{11, 11}, {16, 16}, {21, 19}}};

// A stand-in face has its own ascent: Liberation Sans puts its lowercase
// letters a row higher than the designed face, where a control laid over a
// label's top edge hides them ("шаг" below the step field).  A caption is
// moved down or up so that its baseline is where the designed face has it.
void placeOnDesignedBaseline(QLabel *label)
{
    const int pixelSize = label->font().pixelSize();
    const auto designed = std::ranges::find(designedAscents, pixelSize, &std::pair<int, int>::first);
    if (designed == designedAscents.end())
        return;
    const int shift = qRound(designed->second - QFontMetricsF(label->font()).ascent());
    label->setContentsMargins(0, shift, 0, 0);
}

// How far the caption's ink reaches below its baseline, unhinted: glyph
// outlines are the face's own shapes, not fitted to the pixel grid, and
// come from the font already in use, where an unhinted font would be one
// more to load.
qreal inkBelowBaseline(const QFont &font, const QString &caption)
{
    QPainterPath outline;
    outline.addText(0, 0, font, caption);
    return qMax(0.0, outline.boundingRect().bottom());
}

// A classic label sizes itself to its caption when it is loaded, and the
// layout file holds that size in the classic font.  A wider stand-in font
// needs a wider label; trailing blanks draw nothing and need no room.
// Glyphs that reach lower from the designed baseline than the designed
// face's need a taller one, as far as they reach unhinted, as at any scale;
// but a label with a colour of its own is a band of the layout, whose
// height is the design's.
void growToCaption(QLabel *label)
{
    QString caption = label->text();
    while (caption.endsWith(u' '))
        caption.chop(1);
    const QFontMetrics metrics(label->font());
    int height = metrics.height();
    if (!label->property("color").isValid()) {
        const qreal inkBottom = label->contentsMargins().top() + metrics.ascent()
                + inkBelowBaseline(label->font(), caption);
        height = qMax(height, qCeil(inkBottom));
    }
    label->resize(label->size().expandedTo(QSize(metrics.horizontalAdvance(caption), height)));
}

void applyProperties(QWidget *widget)
{
    applyColors(widget);
    applyFont(widget);
    if (auto label = qobject_cast<QLabel *>(widget)) {
        placeOnDesignedBaseline(label);
        growToCaption(label);
    }
}

// The form's colours and font as the layout sets them, before it makes
// the controls, which then start with the form's font, not lay their text
// out once more in it.
class FormPropertyReader : public QObject
{
public:
    explicit FormPropertyReader(QWidget *form)
        : m_form(form)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_form && event->type() == QEvent::DynamicPropertyChange) {
            applyColors(m_form);
            applyFont(m_form);
        }
        return false;
    }

private:
    QWidget *m_form;
};

} // namespace

void applyDesignProperties(QWidget *form, const std::function<void()> &setupUi)
{
    {
        const FormPropertyReader reader(form);
        setupUi();
    }
    applyProperties(form);
    const auto children = form->findChildren<QWidget *>();
    for (QWidget *child : children)
        applyProperties(child);
}
