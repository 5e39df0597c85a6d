// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

std::vector<std::vector<std::string>> readTable(const std::wstring &path, std::size_t columns)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream file{std::filesystem::path(path)};
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells;
        std::istringstream cellsOfLine(line);
        // A tab at the end of a line starts no further cell here: "a\tb\t" gives two cells.
        for (std::string cell; std::getline(cellsOfLine, cell, '\t');)
            cells.push_back(cell);
        // Pads short rows with empty cells, so callers can index up to columns - 1; the max keeps
        // longer rows uncut. With 4 columns, "a\tb" becomes a, b and two empty cells.
        cells.resize(std::max(cells.size(), columns));
        rows.push_back(cells);
    }
    return rows;
}
