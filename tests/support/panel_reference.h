// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>

#include <utility>

// A second, independent account of what the factorial panel shows, for
// checking the window against: the classic text-to-integer rules, the
// panel's clamping, and the stepped factorial in base 10^9 limbs.
namespace PanelReference {

qint32 textToInt(const QString &text);

// The step Edit1Change uses for a step text, and whether it rewrites the
// field to "1000".
int stepFor(const QString &text);
bool stepIsRewritten(const QString &text);

// The n for a number text; 2001 means the field is rewritten and nothing
// is computed.
int numberFor(const QString &text);

// The digits of 1 * (1 + step) * (1 + 2 step) * ... up to n, remembered
// between calls.
class SteppedFactorials
{
public:
    const QString &digits(int n, int step);

private:
    QHash<std::pair<int, int>, QString> m_known;
};

} // namespace PanelReference
