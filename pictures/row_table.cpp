// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "row_table.h"

void RowTable::assign(PassRows pass)
{
    // The size follows the pass, so a shorter one drops surplus rows and the loop overwrites those
    // left.
    m_rows.resize(qsizetype(pass.size()));
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows[i] = QLatin1StringView(pass[i]);
}

void RowTable::release()
{
    m_rows = {};
    m_work = {};
}
