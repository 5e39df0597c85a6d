// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Before the application object: keeps off the terminal the few lines Qt
// prints about what a screen reader or a compositor does, not about what
// the program asks of Qt.  Every other message goes on as before.
void installQtMessageFilter();
