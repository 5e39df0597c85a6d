// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

// Today's date on the local wall clock.  Tests put a fixed moment in place
// of the system clock; the date is always that moment's in the local zone.
QDate currentDate();
void setCurrentMomentSource(std::function<QDateTime()> source);
