/*
 * Turns JSON values into checked C++ values, pairing each with the path that a problem report will
 * quote. An accessor tests the type, then the range, and sends whatever is wrong through Report or
 * Record, which either throw or hand the problem to the shared collector. The code after such a
 * call therefore runs only when there is a collector, and it returns a substitute that fits the
 * caller's range. Child nodes made by Field and Elements inherit the collector pointer, so one
 * mode holds for the whole walk.
 */
#include "app/content/AssetNode.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/content/AssetProblems.h"
#include "app/content/ContentError.h"

namespace Tarvix::App {

namespace {

std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// What a placeholder node points at.
const nlohmann::json& Null() {
    // Static, because nodes keep a pointer to it: a local value would be gone before the
    // placeholder is read.
    static const nlohmann::json null;
    return null;
}

// The value nearest to 0 inside the range, which needs min <= max: 0 for 0 to 100, but 20 for 20
// to 300.
template <typename T>
T ZeroIn(T min, T max) {
    return std::clamp(T{0}, min, max);
}

}  // namespace

AssetNode::AssetNode(const nlohmann::json& value, const std::string& file, std::string path)
    : value_(&value), file_(&file), path_(std::move(path)) {}

AssetNode::AssetNode(const nlohmann::json& value, const std::string& file, std::string path, AssetProblems& problems)
    : value_(&value), file_(&file), path_(std::move(path)), problems_(&problems) {}

// Shares the collector but points at the common null, and the flag silences Report from here on
// down: Field on a placeholder gives another placeholder.
AssetNode AssetNode::Placeholder(std::string path) const {
    AssetNode node(Null(), *file_, std::move(path));
    node.problems_ = problems_;
    node.placeholder_ = true;
    return node;
}

// Takes the path separately because a missing or unknown member is reported at its own path, not
// at that of this object.
void AssetNode::Record(const std::string& path, const std::string& reason) const {
    if (problems_ == nullptr) throw ContentError(*file_, path, reason);
    problems_->Add(*file_, path, reason);
}

void AssetNode::Fail(const std::string& reason) const {
    // A placeholder stands for a problem already recorded, so nothing is added; the throw still
    // happens, since the caller cannot go on.
    if (problems_ != nullptr && !placeholder_) problems_->Add(*file_, path_, reason);
    throw ContentError(*file_, path_, reason);
}

void AssetNode::Report(const std::string& reason) const {
    if (!placeholder_) Record(path_, reason);
}

bool AssetNode::HasProblems() const {
    return placeholder_ || (problems_ != nullptr && problems_->HasProblemsAt(*file_, path_));
}

std::string AssetNode::TypeName() const {
    switch (value_->type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        default: return "a number";
    }
}

void AssetNode::WrongType(const char* expected) const { Report(std::string("must be ") + expected + ", not " + TypeName()); }

void AssetNode::ExpectObject(std::initializer_list<std::string_view> fields) const {
    if (placeholder_) return;
    if (!value_->is_object()) return WrongType("an object");
    for (const auto& [key, member] : value_->items())
        if (std::find(fields.begin(), fields.end(), key) == fields.end()) Record(Member(key), "unknown field");
}

AssetNode AssetNode::Field(const std::string& name) const {
    std::string path = Member(name);
    if (placeholder_) return Placeholder(std::move(path));
    if (!value_->is_object()) {
        WrongType("an object");
        return Placeholder(std::move(path));
    }
    auto member = value_->find(name);
    if (member == value_->end()) {
        Record(path, "is missing");
        return Placeholder(std::move(path));
    }
    AssetNode node(*member, *file_, std::move(path));
    // Set by hand, as problems_ may be null and the public constructor with a collector takes a
    // reference.
    node.problems_ = problems_;
    return node;
}

std::vector<AssetNode> AssetNode::Elements() const {
    std::vector<AssetNode> elements;
    if (placeholder_) return elements;
    if (!value_->is_array()) {
        WrongType("an array");
        return elements;
    }
    for (std::size_t i = 0; i < value_->size(); ++i) {
        elements.emplace_back((*value_)[i], *file_, path_ + "[" + std::to_string(i) + "]");
        elements.back().problems_ = problems_;
    }
    return elements;
}

bool AssetNode::Bool() const {
    if (placeholder_) return false;
    if (!value_->is_boolean()) {
        WrongType("true or false");
        return false;
    }
    return value_->get<bool>();
}

std::string AssetNode::String() const {
    if (placeholder_) return "";
    if (!value_->is_string()) {
        WrongType("a string");
        return "";
    }
    return value_->get<std::string>();
}

std::string AssetNode::Name() const {
    if (placeholder_) return "";
    std::string name = String();
    // A value of the wrong type also arrives here as "", already reported by String, so only a
    // real text is called empty.
    if (name.empty() && value_->is_string()) Report("must not be empty");
    return name;
}

int AssetNode::Int(int min, int max) const {
    if (placeholder_) return ZeroIn(min, max);
    // A number written with a fraction or an exponent is stored as a float, so 3.0 is refused just
    // like 3.5.
    if (value_->is_number_float()) {
        Report("must be a whole number, not " + value_->dump());
        return ZeroIn(min, max);
    }
    if (!value_->is_number_integer()) {
        WrongType("a whole number");
        return ZeroIn(min, max);
    }
    // Values beyond the signed 64-bit range arrive unsigned; they are out of range like any other.
    const bool huge = value_->is_number_unsigned() && value_->get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX);
    // 18446744073709551615 does not fit long long, so it is held to LLONG_MAX, which fails the
    // test against max; the message still prints the original number.
    const long long value = huge ? LLONG_MAX : value_->get<long long>();
    if (value < min || value > max) {
        if (max == INT_MAX) Report("must be at least " + std::to_string(min) + ", not " + value_->dump());
        else Report("must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " + value_->dump());
        // For a range of 1 to 16, 20 is read as 16 and -3 as 1.
        return value < min ? min : max;
    }
    return static_cast<int>(value);
}

float AssetNode::Float(double min, double max) const {
    if (placeholder_) return static_cast<float>(ZeroIn(min, max));
    if (!value_->is_number()) {
        WrongType("a number");
        return static_cast<float>(ZeroIn(min, max));
    }
    double value = value_->get<double>();
    // The negated tests also turn away values that are not numbers at all.
    bool below = !(value >= min), above = !(value <= max);
    if (!below && !above) return static_cast<float>(value);
    if (max == FLT_MAX) {
        if (below) Report("must be at least " + Number(min) + ", not " + value_->dump());
        else Report("must be at most " + Number(max) + ", not " + value_->dump());
    } else {
        Report("must be from " + Number(min) + " to " + Number(max) + ", not " + value_->dump());
    }
    return static_cast<float>(above ? max : min);
}

// The range has no lowest value to fall back on, since 0 itself is excluded, so every refused
// value becomes 1, even one above max.
float AssetNode::PositiveFloat(double max) const {
    if (placeholder_) return 1.0f;
    if (!value_->is_number()) {
        WrongType("a number");
        return 1.0f;
    }
    double value = value_->get<double>();
    if (!(value > 0.0)) {
        Report("must be greater than 0, not " + value_->dump());
        return 1.0f;
    }
    if (!(value <= max)) {
        Report("must be at most " + Number(max) + ", not " + value_->dump());
        return 1.0f;
    }
    return static_cast<float>(value);
}

engine::math::Color AssetNode::Colour() const {
    const engine::math::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    if (placeholder_) return black;
    // The type is tested first because an object with four members also has size 4.
    if (!value_->is_array() || value_->size() != 4) {
        Report("must be [red, green, blue, alpha], each from 0 to 1");
        return black;
    }
    std::vector<AssetNode> channels = Elements();
    return {channels[0].Float(0.0, 1.0), channels[1].Float(0.0, 1.0), channels[2].Float(0.0, 1.0), channels[3].Float(0.0, 1.0)};
}

}  // namespace Tarvix::App
