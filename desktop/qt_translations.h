// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Once the application object exists: Qt's own words, such as the fields'
// context menu, in the user's language, from Qt's qtbase catalogue for it
// where Qt has one.  A language without one keeps Qt's English, silently.
void installQtTranslations();
