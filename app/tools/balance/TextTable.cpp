/*
 * Keeps rows of cleaned cells, the headers being simply the first, and lays them out in two
 * passes: Write measures all the columns, then prints.
 */
#include "app/tools/balance/TextTable.h"

#include <algorithm>

namespace Tarvix::App::Balance {

namespace {

std::string Printable(std::string text) {
    // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative where char is signed,
    // and would turn into '?'.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

// Columns are measured in characters, so a UTF-8 name is as wide as it looks: continuation bytes do not count.
std::size_t Width(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

TextTable::TextTable(std::vector<std::string> headers) { AddRow(std::move(headers)); }

void TextTable::AddRow(std::vector<std::string> cells) {
    for (std::string& cell : cells) cell = Printable(std::move(cell));
    rows_.push_back(std::move(cells));
}

void TextTable::Write(std::ostream& out) const {
    std::vector<std::size_t> widths;
    for (const auto& row : rows_) {
        // Rows may differ in length; the longest sets the number of columns, and missing cells
        // print as blanks.
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
    }
    for (const auto& row : rows_) {
        std::string line;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const std::string cell = c < row.size() ? row[c] : "";
            const std::string pad(widths[c] - Width(cell), ' ');
            if (c > 0) line += "  ";
            line += c == 0 ? cell + pad : pad + cell;
        }
        // Drops trailing padding. For a line of spaces only, npos + 1 wraps to 0 and everything is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

}  // namespace Tarvix::App::Balance
