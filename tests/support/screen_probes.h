// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// Small readings of screenshots and X tool reports that the suites running
// the real program share.

// Pixels in the rectangle darker than mid-grey.
int darkPixels(const QImage &image, const QRect &rect);

// A number from xwininfo's report, such as "Width: 699".
int windowInfoField(const QString &info, const char *name);
