// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The lines each section button appends to the information panel, in
// order.  Spaces at both ends belong to the lines; most start with a
// two-space paragraph indent.
extern const QStringList homePageLines;
extern const QStringList dissertationLines; // followed by the price line
extern const QStringList articleLines;
extern const QStringList photographLines;
extern const QStringList forumLines;
extern const QStringList programLines;

// The dissertations section's last line, quoting the placement price as given.
QString priceLine(const QString &price);
