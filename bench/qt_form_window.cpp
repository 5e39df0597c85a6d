// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The second floor of the program's start-up: the program's own form, built
// by uic from factorial3.ui with Qt's classes in place of the program's
// (qt_classes_form.cmake), and nothing else of the program.

#include "ui_qt_classes_form.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    Ui::TForm1 form;
    form.setupUi(&window);
    window.show();
    return app.exec();
}
