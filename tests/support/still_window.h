// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Creates Form1 as start-up does, stops its timer so that only the ticks a
// test runs itself happen, shows it and waits until it is exposed.
bool openStillWindow();
