// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "accessibility_bus.h"
#include "application_palette.h"
#include "factorial3.h"
#include "qt_translations.h"
#include "widget_style.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int runApplication(int &argc, char **argv)
{
    followAccessibilityBus();
    const WidgetStyleChoice style(argc, argv);
    QApplication app(argc, argv);
    style.apply();
    keepSystemPalette();
    installQtTranslations();
    // The desktop entry and the icons share this id; Wayland matches the
    // window to its entry by it.
    QGuiApplication::setDesktopFileName("example.orvekta.orvekta");
    QIcon icon;
    const QDir icons(":/icons");
    for (const QString &name : icons.entryList())
        icon.addFile(icons.filePath(name));
    QApplication::setWindowIcon(icon);
    initializeWindowUnit();
    Form1->show();
    const int status = app.exec();
    finalizeWindowUnit();
    return status;
}
