// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quit_key.h"

#include <QShortcut>
#include <QWidget>

void letQuitKeyClose(QWidget *window)
{
    // The platform theme knows the key: none on Windows.
    auto *quit = new QShortcut(QKeySequence::Quit, window);
    QObject::connect(quit, &QShortcut::activated, window, &QWidget::close);
}
