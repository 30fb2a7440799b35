#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Tarvix::App {

// Data assets that cannot be used: for every problem, which file, which field (a path such as
// "segments[2].defence.damageReduction", empty for the file as a whole) and what is wrong with it.
// A problem reads "<file>: <field>: <reason>", or "<file>: <reason>" without a field; the message is
// the problems one per line, in the order they were found. file(), field() and reason() are those of
// the first.
class ContentError : public std::runtime_error {
public:
    struct Problem {
        std::string file;
        std::string field;
        std::string reason;

        std::string Message() const;
        bool operator==(const Problem&) const = default;
    };

    ContentError(std::string file, std::string field, std::string reason);
    // At least one problem.
    explicit ContentError(std::vector<Problem> problems);

    const std::string& file() const { return problems_.front().file; }
    const std::string& field() const { return problems_.front().field; }
    const std::string& reason() const { return problems_.front().reason; }
    const std::vector<Problem>& problems() const { return problems_; }

private:
    std::vector<Problem> problems_;
};

}  // namespace Tarvix::App
