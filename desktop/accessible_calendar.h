// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAccessibleInterface;
class QCalendarWidget;
class QTableView;

// The day table of a calendar as the screen draws it: a table of the
// model's rows and columns whose first row holds the weekdays' headers,
// each named by its weekday in full, and whose cells are named by the
// day, as drawn.  Qt's own table took its headers from the table's hidden
// header views, which number the columns 1 to 8, and kept a cell's
// interface bound to the cell's model index, whose day changes with the
// month shown; these cells are places in the grid, which tell a screen
// reader when their day changes.
QAccessibleInterface *accessibleCalendarDays(QTableView *view, QCalendarWidget *calendar);
