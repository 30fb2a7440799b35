#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tarvix::App::Balance {

// A table of text for the terminal: the first column left-aligned, the others right-aligned, every column
// as wide as its widest cell, two spaces between columns. Bytes below 0x20 are shown as '?', so a name read
// from a child's output cannot move the cursor.
class TextTable {
public:
    explicit TextTable(std::vector<std::string> headers);

    void AddRow(std::vector<std::string> cells);
    void Write(std::ostream& out) const;

private:
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace Tarvix::App::Balance
