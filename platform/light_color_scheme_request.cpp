// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "light_color_scheme.h"

#include <QGuiApplication>
#include <QStyleHints>

void requestLightColorScheme()
{
    QGuiApplication::styleHints()->setColorScheme(Qt::ColorScheme::Light);
}
