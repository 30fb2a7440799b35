#pragma once

#include <stdexcept>
#include <string>

namespace Tarvix::App {

// A data asset that cannot be used: which file, which field (a path such as
// "segments[2].defence.damageReduction", empty for the file as a whole) and what is wrong with it.
// The message reads "<file>: <field>: <reason>", or "<file>: <reason>" without a field.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string field, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string field_;
    std::string reason_;
};

}  // namespace Tarvix::App
