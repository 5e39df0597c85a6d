// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

// Every control carries an integer tag, 0 until something sets it.
int tag(const QObject *control);
void setTag(QObject *control, int value);
