// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hex_pair_value.h"

#include "text_to_int.h"

qint32 HexPairValue(QStringView row, int x, QString &work)
{
    if (work.size() != 3)
        work.resize(3);
    QChar *text = work.data();
    text[0] = u'$';
    // Characters count from 0 here, so pixel 1 takes 0 and 1 and pixel 3 takes 4 and 5.
    text[1] = row[2 * x - 2];
    text[2] = row[2 * x - 1];
    return textToInt(work);
}
