// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Tells screen readers what the form's own kinds of control are: a picture
// box is an image, seen only once it holds a picture, and a form is a
// window; the date picker's calendar is a table of days under weekday
// headers (accessible_calendar.h).  Qt's other controls need nothing.
// Safe to call more than once.
void installAccessibleRoles();
