#include "app/content/AssetNode.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/content/ContentError.h"

namespace Tarvix::App {

namespace {

std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

AssetNode::AssetNode(const nlohmann::json& value, const std::string& file, std::string path)
    : value_(&value), file_(&file), path_(std::move(path)) {}

void AssetNode::Fail(const std::string& reason) const { throw ContentError(*file_, path_, reason); }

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

void AssetNode::FailType(const char* expected) const { Fail(std::string("must be ") + expected + ", not " + TypeName()); }

void AssetNode::ExpectObject(std::initializer_list<std::string_view> fields) const {
    if (!value_->is_object()) FailType("an object");
    for (const auto& [key, member] : value_->items())
        if (std::find(fields.begin(), fields.end(), key) == fields.end())
            AssetNode(member, *file_, path_.empty() ? key : path_ + "." + key).Fail("unknown field");
}

AssetNode AssetNode::Field(const std::string& name) const {
    if (!value_->is_object()) FailType("an object");
    std::string path = path_.empty() ? name : path_ + "." + name;
    auto member = value_->find(name);
    if (member == value_->end()) throw ContentError(*file_, path, "is missing");
    return AssetNode(*member, *file_, std::move(path));
}

std::vector<AssetNode> AssetNode::Elements() const {
    if (!value_->is_array()) FailType("an array");
    std::vector<AssetNode> elements;
    for (std::size_t i = 0; i < value_->size(); ++i)
        elements.emplace_back((*value_)[i], *file_, path_ + "[" + std::to_string(i) + "]");
    return elements;
}

bool AssetNode::Bool() const {
    if (!value_->is_boolean()) FailType("true or false");
    return value_->get<bool>();
}

std::string AssetNode::String() const {
    if (!value_->is_string()) FailType("a string");
    return value_->get<std::string>();
}

std::string AssetNode::Name() const {
    std::string name = String();
    if (name.empty()) Fail("must not be empty");
    return name;
}

int AssetNode::Int(int min, int max) const {
    if (value_->is_number_float()) Fail("must be a whole number, not " + value_->dump());
    if (!value_->is_number_integer()) FailType("a whole number");
    // Values beyond the signed 64-bit range arrive unsigned; they are out of range like any other.
    bool inRange = value_->is_number_unsigned()
                       ? max >= 0 && value_->get<unsigned long long>() <= static_cast<unsigned long long>(max) &&
                             (min <= 0 || value_->get<unsigned long long>() >= static_cast<unsigned long long>(min))
                       : value_->get<long long>() >= min && value_->get<long long>() <= max;
    if (!inRange) {
        if (max == INT_MAX) Fail("must be at least " + std::to_string(min) + ", not " + value_->dump());
        Fail("must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " + value_->dump());
    }
    return static_cast<int>(value_->get<long long>());
}

float AssetNode::Float(double min, double max) const {
    if (!value_->is_number()) FailType("a number");
    double value = value_->get<double>();
    // The negated tests also turn away values that are not numbers at all.
    bool below = !(value >= min), above = !(value <= max);
    if (max == FLT_MAX) {
        if (below) Fail("must be at least " + Number(min) + ", not " + value_->dump());
        if (above) Fail("must be at most " + Number(max) + ", not " + value_->dump());
    } else if (below || above) {
        Fail("must be from " + Number(min) + " to " + Number(max) + ", not " + value_->dump());
    }
    return static_cast<float>(value);
}

float AssetNode::PositiveFloat() const {
    if (!value_->is_number()) FailType("a number");
    double value = value_->get<double>();
    if (!(value > 0.0)) Fail("must be greater than 0, not " + value_->dump());
    if (!(value <= FLT_MAX)) Fail("must be at most " + Number(FLT_MAX) + ", not " + value_->dump());
    return static_cast<float>(value);
}

engine::math::Color AssetNode::Colour() const {
    if (!value_->is_array() || value_->size() != 4) Fail("must be [red, green, blue, alpha], each from 0 to 1");
    std::vector<AssetNode> channels = Elements();
    return {channels[0].Float(0.0, 1.0), channels[1].Float(0.0, 1.0), channels[2].Float(0.0, 1.0), channels[3].Float(0.0, 1.0)};
}

}  // namespace Tarvix::App
