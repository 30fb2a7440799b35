#pragma once

#include <cfloat>
#include <climits>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"

namespace Tarvix::App {

// One value inside a data asset, with the file it comes from and its path there
// ("segments[2].defence"), so that every check can say exactly where the asset is wrong. Every
// accessor checks the value's type and range and throws ContentError otherwise. Nodes point into
// the AssetFile they come from and must not outlive it.
class AssetNode {
public:
    AssetNode(const nlohmann::json& value, const std::string& file, std::string path);

    const std::string& Path() const { return path_; }
    bool IsNull() const { return value_->is_null(); }
    // The value as written in JSON, for messages.
    std::string Text() const { return value_->dump(); }

    // Throws ContentError naming this node.
    [[noreturn]] void Fail(const std::string& reason) const;

    // Checks that this is an object whose every member is one of `fields`; a member outside the list
    // (a misspelt or a misplaced setting) is an error of its own.
    void ExpectObject(std::initializer_list<std::string_view> fields) const;
    // A member of an object checked by ExpectObject; its absence is an error.
    AssetNode Field(const std::string& name) const;
    // The elements of an array.
    std::vector<AssetNode> Elements() const;

    bool Bool() const;
    std::string String() const;
    // A text that is not empty.
    std::string Name() const;
    // A whole number from `min` to `max`.
    int Int(int min, int max = INT_MAX) const;
    // A number from `min` to `max`, read as single precision.
    float Float(double min, double max = FLT_MAX) const;
    // A number greater than 0, read as single precision.
    float PositiveFloat() const;
    // [red, green, blue, alpha], each from 0 to 1.
    engine::math::Color Colour() const;

private:
    // "a string", "an object", ... for "must be a number, not a string".
    std::string TypeName() const;
    [[noreturn]] void FailType(const char* expected) const;

    const nlohmann::json* value_;
    const std::string* file_;
    std::string path_;
};

}  // namespace Tarvix::App
