// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "colors.h"

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QWidget;

// What a font is made from: face, size and the escapement that turns the
// text, in tenths of a degree counterclockwise.
struct FontDescription
{
    QString faceName = QStringLiteral("MS Sans Serif");
    int pointSize = 8;
    int escapement = 0;
    int orientation = 0;
};

// The drawing surface of a picture box: a bitmap of the box's size that
// starts white, with pixel access in the 0x00BBGGRR layout, a brush and
// a font for opaque text.  Pixels outside the bitmap are ignored.
class Canvas
{
    Q_DISABLE_COPY_MOVE(Canvas)

public:
    Canvas(QSize size, QWidget *owner);

    TColor pixel(int x, int y) const;
    void setPixel(int x, int y, TColor color);

    TColor brushColor() const { return m_brushColor; }
    void setBrushColor(TColor color) { m_brushColor = color; }

    // Naming a face gives a fresh, upright font.  Setting a description
    // makes a new font from it and drops the previous one.
    void setFontName(const QString &faceName);
    FontDescription font() const { return m_font; }
    void setFont(const FontDescription &font);

    // Draws text in the window-text colour with the top-left corner of
    // its cell at (x, y), the cell filled with the brush colour and turned
    // counterclockwise about that corner by the font's escapement.
    void textOut(int x, int y, const QString &text);

    // A copy of the bitmap as it is now.
    QImage image() const { return m_image.copy(); }
    // Draws the bitmap with its top-left corner at the painter's origin.
    void drawOn(QPainter &painter);
    // Called by the owner once it has drawn the bitmap.
    void markShown() { m_repaintRequested = false; }

private:
    bool contains(int x, int y) const;
    void requestRepaint();

    // The pixels of the bitmap, which is kept unshared: taken when it is
    // made and again after each drawOn().
    void takePixels();

    QImage m_image;
    QRgb *m_pixels = nullptr;
    QSize m_size;
    QWidget *m_owner;
    TColor m_brushColor = clWhite;
    FontDescription m_font;
    QFont m_platformFont;
    bool m_repaintRequested = false;
};

// Pictures are painted a pixel at a time, so the pixel calls are inline
// and go straight to the bitmap's pixels.
inline bool Canvas::contains(int x, int y) const
{
    return uint(x) < uint(m_size.width()) && uint(y) < uint(m_size.height());
}

inline TColor Canvas::pixel(int x, int y) const
{
    if (!contains(x, y))
        return clWhite;
    const QRgb rgb = m_pixels[y * m_size.width() + x];
    return TColor(qBlue(rgb)) << 16 | TColor(qGreen(rgb)) << 8 | TColor(qRed(rgb));
}

inline void Canvas::setPixel(int x, int y, TColor color)
{
    if (!contains(x, y))
        return;
    m_pixels[y * m_size.width() + x] = qRgb(redByte(color), greenByte(color), blueByte(color));
    requestRepaint();
}
