/*
 * Draws pixels and rotated text into an image that starts white, asking the owner widget to update
 * afterwards.
 */
#include "canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

Canvas::Canvas(QSize size, QWidget *owner)
    : m_image(size, QImage::Format_RGB32)
    , m_owner(owner)
{
    m_image.fill(Qt::white);
}

TColor Canvas::pixel(int x, int y) const
{
    if (!m_image.valid(x, y))
        return clWhite;
    const QRgb rgb = reinterpret_cast<const QRgb *>(m_image.constScanLine(y))[x];
    // TColor keeps red in the low byte, the reverse of QRgb, so opaque red 0xFFFF0000 reads back
    // as 0x0000FF.
    return TColor(qBlue(rgb)) << 16 | TColor(qGreen(rgb)) << 8 | TColor(qRed(rgb));
}

void Canvas::setPixel(int x, int y, TColor color)
{
    if (!m_image.valid(x, y))
        return;
    reinterpret_cast<QRgb *>(m_image.scanLine(y))[x] =
            qRgb(redByte(color), greenByte(color), blueByte(color));
    m_owner->update();
}

void Canvas::setFontName(const QString &faceName)
{
    // Size and escapement fall back to their defaults too, so they must be set after the name.
    m_font = FontDescription();
    m_font.faceName = faceName;
}

void Canvas::textOut(int x, int y, const QString &text)
{
    QFont font(m_font.faceName);
    font.setPointSize(m_font.pointSize);

    QPainter painter(&m_image);
    painter.setFont(font);
    painter.translate(x, y);
    // Escapement is in tenths of a degree counterclockwise, while QPainter turns clockwise, so 900
    // becomes -90 degrees.
    painter.rotate(-m_font.escapement / 10.0);

    const QFontMetrics metrics = painter.fontMetrics();
    const QRect cell(0, 0, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(cell, ColorToQColor(m_brushColor));
    painter.setPen(ColorToQColor(clWindowText));
    painter.drawText(0, metrics.ascent(), text);
    painter.end();
    m_owner->update();
}
