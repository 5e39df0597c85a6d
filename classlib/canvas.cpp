// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {

// Point sizes are meant at the layout's 96 pixels per inch, rounded as
// the classic toolkit does, whatever resolution the screen reports.
int pixelsForPoints(int points)
{
    return (points * 96 + 36) / 72;
}

} // namespace

Canvas::Canvas(QSize size, QWidget *owner)
    : m_image(size, QImage::Format_RGB32)
    , m_size(size)
    , m_owner(owner)
{
    m_image.fill(Qt::white);
    takePixels();
    setFont(m_font);
}

void Canvas::setFontName(const QString &faceName)
{
    FontDescription font;
    font.faceName = faceName;
    setFont(font);
}

void Canvas::setFont(const FontDescription &font)
{
    m_font = font;
    m_platformFont = QFont(font.faceName);
    m_platformFont.setPixelSize(pixelsForPoints(font.pointSize));
}

void Canvas::textOut(int x, int y, const QString &text)
{
    QPainter painter(&m_image);
    painter.setFont(m_platformFont);
    painter.translate(x, y);
    // Positive escapement turns counterclockwise; Qt's y axis points down.
    painter.rotate(-m_font.escapement / 10.0);

    const QFontMetrics metrics = painter.fontMetrics();
    const QRect cell(0, 0, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(cell, colorToQColor(m_brushColor));
    painter.setPen(colorToQColor(clWindowText));
    painter.drawText(0, metrics.ascent(), text);
    painter.end();
    requestRepaint();
}

// A paint engine may keep a shared copy of what it draws; the canvas then
// takes pixels of its own for what comes next.
void Canvas::drawOn(QPainter &painter)
{
    painter.drawImage(0, 0, m_image);
    takePixels();
}

void Canvas::takePixels()
{
    m_pixels = reinterpret_cast<QRgb *>(m_image.bits());
}

// One repaint request covers every change until the owner draws again,
// so painting a picture pixel by pixel asks for a single repaint.
void Canvas::requestRepaint()
{
    if (m_repaintRequested)
        return;
    m_repaintRequested = true;
    m_owner->update();
}
