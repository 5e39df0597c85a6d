// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "light_color_scheme.h"

#include <QGuiApplication>
#include <QStyleHints>

void requestLightColorScheme()
{
    // Qt before 6.8 takes no colour scheme from the program.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QGuiApplication::styleHints()->setColorScheme(Qt::ColorScheme::Light);
#endif
}
