// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture_box.h"

#include <QAccessible>
#include <QPainter>

// The canvas is made on the first canvas() call, at the size the box has then, and paintEvent()
// draws it from then on; a paint before that call leaves the box as it is.
PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
}

PictureBox::~PictureBox() = default;

Canvas *PictureBox::canvas()
{
    if (!m_canvas) {
        m_canvas = std::make_unique<Canvas>(size(), this);
        // Screen readers see the box from now on.
        QAccessible::State changed;
        // The event carries which states changed, not their new values.
        changed.invisible = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    return m_canvas.get();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (!m_canvas)
        return;
    QPainter painter(this);
    m_canvas->drawOn(painter);
    m_canvas->markShown();
}
