// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "font_substitutes.h"

#include <QFont>
#include <QStringList>

// Fills QFont's substitution table in order of preference: DejaVu Sans counts only where
// Liberation Sans is missing, and the generic name comes last.
void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Sans Serif")});
}
