// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "font_substitutes.h"

#include <QFont>
#include <QStringList>

// Windows keeps "MS Sans Serif" as a bitmap face and draws "Microsoft Sans
// Serif", its TrueType counterpart of the same widths, where outlines are
// needed; Tahoma is on every Windows too.  Both have Cyrillic.  Wine ships a
// TrueType "MS Sans Serif" of its own, which is then found by name.
void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma")});
}
