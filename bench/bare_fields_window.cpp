// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the program's start-up: a bare window of the same title,
// place and size with the calculator's three fields, number, step and
// result, where the form has them.

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Orvekta (справочник по математике для инженеров)"));
    window.setGeometry(192, 114, 699, 480);
    for (const QRect &geometry : {QRect(88, 56, 33, 21), QRect(128, 56, 33, 21), QRect(168, 56, 465, 21)}) {
        auto *field = new QLineEdit(QStringLiteral("1"), &window);
        field->setGeometry(geometry);
    }
    window.show();
    return app.exec();
}
