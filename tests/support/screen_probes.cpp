// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_probes.h"

#include <QRegularExpression>

// Both loops run to <= because QRect's right() and bottom() name the last column and row inside
// the rectangle.
int darkPixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += qGray(image.pixel(x, y)) < 100;
    }
    return count;
}

int windowInfoField(const QString &info, const char *name)
{
    // A field that is missing reads as 0, since captured(1) is then empty.
    return QRegularExpression(QString(name) + ":\\s+(-?\\d+)").match(info).captured(1).toInt();
}
