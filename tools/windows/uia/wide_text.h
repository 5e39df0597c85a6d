// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <windows.h>

// UI Automation's UTF-16 and this checker's UTF-8.
std::string utf8(const wchar_t *text);
std::wstring utf16(const std::string &text);
