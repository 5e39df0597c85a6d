// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The rows of a UTF-8 file of tab-separated columns, without its comment
// lines (#) and empty lines; every row has at least `columns` cells.
// Empty when the file cannot be read.
std::vector<std::vector<std::string>> readTable(const std::wstring &path, std::size_t columns);
