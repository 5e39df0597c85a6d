// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hex_pair_value.h"
#include "picture_rows.h"

#include <QList>
#include <QString>

// A painter's working copy of one pass: its rows, indexed from 1, and the
// work text each pixel pair is read through.
class RowTable
{
public:
    // Replaces every row with the rows of the given pass.
    void assign(PassRows pass);
    // Empties the rows and the work text and gives back their memory.
    void release();

    qsizetype size() const { return m_rows.size(); }
    const QString &row(int y) const { return m_rows.at(y - 1); }
    const QString &work() const { return m_work; }

    // The value of pixel x of row y, both counted from 1.
    qint32 value(int x, int y) { return HexPairValue(m_rows.at(y - 1), x, m_work); }

private:
    QList<QString> m_rows;
    QString m_work;
};
