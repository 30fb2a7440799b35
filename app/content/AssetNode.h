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

class AssetProblems;

// One value inside a data asset, with the file it comes from and its path there
// ("segments[2].defence"), so that every check can say exactly where the asset is wrong. Every
// accessor checks the value's type and range. Nodes point into the AssetFile they come from and must
// not outlive it.
//
// What a wrong value does depends on the file. Without a collector, an accessor throws ContentError
// naming this node. With one (AssetFile opened with AssetProblems), the accessor records the problem
// and returns a safe placeholder instead, so that the walk goes on and finds the next problem: for a
// number out of range the nearest end of the range, for one of the wrong type 0 held to the range, 1
// for a positive number, "" for a text, false, an opaque black, no elements, and for a missing member
// or a member of something that is not an object a placeholder node, whose own accessors return
// placeholders and record nothing more.
class AssetNode {
public:
    AssetNode(const nlohmann::json& value, const std::string& file, std::string path);
    AssetNode(const nlohmann::json& value, const std::string& file, std::string path, AssetProblems& problems);

    const std::string& Path() const { return path_; }
    const std::string& File() const { return *file_; }
    // A placeholder is null too.
    bool IsNull() const { return value_->is_null(); }
    // The value as written in JSON, for messages.
    std::string Text() const { return value_->dump(); }

    // Throws ContentError naming this node; with a collector, the problem is recorded first (unless this
    // node is a placeholder or already has one) and the throw ends the walk up to the loader's next
    // AssetProblems::Collect.
    [[noreturn]] void Fail(const std::string& reason) const;
    // A problem that does not stop the walk: recorded with a collector, after which the caller goes on
    // with what it has; without one it throws like Fail. A caller that cannot go on uses Fail.
    void Report(const std::string& reason) const;
    // True when this node stands for a missing or mistyped value or a problem is recorded at, inside or
    // around it, so that checks built on its value would only repeat that problem. Always false without
    // a collector, where the first problem throws.
    bool HasProblems() const;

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
    // A number greater than 0 and at most `max`, read as single precision.
    float PositiveFloat(double max = FLT_MAX) const;
    // [red, green, blue, alpha], each from 0 to 1.
    engine::math::Color Colour() const;

private:
    // "a string", "an object", ... for "must be a number, not a string".
    std::string TypeName() const;
    // Records (or throws) "must be <expected>, not <type>".
    void WrongType(const char* expected) const;
    // Records (or throws) a problem at `path` of this node's file.
    void Record(const std::string& path, const std::string& reason) const;
    AssetNode Placeholder(std::string path) const;
    std::string Member(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }

    const nlohmann::json* value_;
    const std::string* file_;
    std::string path_;
    AssetProblems* problems_ = nullptr;
    bool placeholder_ = false;
};

}  // namespace Tarvix::App
