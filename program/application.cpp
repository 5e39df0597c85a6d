// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "accessibility_bus.h"
#include "application_palette.h"
#include "command_line.h"
#include "factorial3.h"
#include "qt_message_filter.h"
#include "qt_translations.h"
#include "quit_key.h"
#include "widget_style.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace {

// The sizes title bars use, square, as bare RGBA bytes: a PNG would have
// Qt look through every image plugin installed before it decodes one.
QIcon windowIcon()
{
    QIcon icon;
    const QDir icons(":/icons");
    for (const QFileInfo &file : icons.entryInfoList()) {
        const int side = file.baseName().toInt();
        const QByteArray pixels = QResource(file.filePath()).uncompressedData();
        if (side <= 0 || pixels.size() != qsizetype(side) * side * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), side, side, side * 4,
                           QImage::Format_RGBA8888);
        // A copy: the image only borrows the bytes.
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

} // namespace

int runApplication(int &argc, char **argv)
{
    installQtMessageFilter();
    answerCommandLine(argc, argv);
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
    letQuitKeyClose(Form1);
    Form1->show();
    const int status = app.exec();
    finalizeWindowUnit();
    return status;
}
