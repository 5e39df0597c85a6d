// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// A classic button with the focus answers Enter as it answers Space; Qt's
// push buttons do so only as default buttons of a dialog.  Lets every push
// button of the form click on Enter and on the keypad's Enter.
void letEnterClickButtons(QWidget *form);
