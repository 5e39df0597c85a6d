// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "factorial3.h"
#include "window_timer.h"

#include <QApplication>
#include <QPushButton>

// A short life of the window for memcheck: the whole animation and some
// finished ticks, a few numbers, every section and the back button, a
// resize attempt, then the same shut-down as the program's.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initializeWindowUnit();
    Form1->Timer1->stop();
    Form1->show();

    for (int tick = 0; tick < 800; ++tick) {
        Form1->Timer1Timer(Form1->Timer1);
        if (tick % 50 == 0)
            QCoreApplication::processEvents();
    }
    Form1->Edit11->setText(QStringLiteral("3"));
    for (const char *number : {"25", "$14", "200", "2000", "99999", "", "-7x"})
        Form1->Edit1->setText(QString::fromLatin1(number));
    for (QPushButton *button : {Form1->Button1, Form1->Button2, Form1->Button3, Form1->Button4,
                                Form1->Button5, Form1->Button6, Form1->Button7})
        button->click();
    int width = 760;
    int height = 520;
    bool resize = true;
    Form1->FormCanResize(Form1, width, height, resize);
    QCoreApplication::processEvents();

    finalizeWindowUnit();
    return 0;
}
