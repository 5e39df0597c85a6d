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
#include <QImageReader>
#include <QPixmap>

namespace {

// The sizes title bars use, read as PNG: left to guess the format, Qt would
// first load every image plugin, the SVG one with Qt SVG, before the window
// can show.
QIcon windowIcon()
{
    QIcon icon;
    const QDir icons(":/icons");
    for (const QString &name : icons.entryList()) {
        QImageReader reader(icons.filePath(name), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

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
    QApplication::setWindowIcon(windowIcon());
    initializeWindowUnit();
    Form1->show();
    const int status = app.exec();
    finalizeWindowUnit();
    return status;
}
