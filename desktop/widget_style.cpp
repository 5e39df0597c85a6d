// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widget_style.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <string_view>

// As QApplication reads it: one or two leading dashes, and "-style" only
// with a name after it.
WidgetStyleChoice::WidgetStyleChoice(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument.starts_with("-style=") || (argument == "-style" && i + 1 < argc))
            m_askedFor = true;
    }
}

void WidgetStyleChoice::apply() const
{
    if (m_askedFor)
        return;
    QStyle *style = QStyleFactory::create(QString::fromLatin1(systemStyleName()));
    QApplication::setStyle(style ? style : QStyleFactory::create(QStringLiteral("Fusion")));
}
