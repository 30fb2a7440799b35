#include "app/content/AssetProblems.h"

#include <algorithm>

namespace Tarvix::App {

namespace {

// `inner` is `outer` itself or a member or element of it ("a.b" and "a[2]" lie inside "a", "ab" does
// not); every field lies inside the whole file, "".
bool IsInside(const std::string& inner, const std::string& outer) {
    if (outer.empty() || inner == outer) return true;
    return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
           (inner[outer.size()] == '.' || inner[outer.size()] == '[');
}

}  // namespace

void AssetProblems::Add(const std::string& file, const std::string& field, const std::string& reason) {
    bool follows = std::any_of(problems_.begin(), problems_.end(), [&](const Problem& known) {
        return known.file == file && IsInside(field, known.field);
    });
    if (!follows) problems_.push_back({file, field, reason});
}

void AssetProblems::Add(const ContentError& error) {
    for (const Problem& problem : error.problems()) Add(problem.file, problem.field, problem.reason);
}

bool AssetProblems::HasProblemsAt(const std::string& file, const std::string& field) const {
    return std::any_of(problems_.begin(), problems_.end(), [&](const Problem& known) {
        return known.file == file && (IsInside(known.field, field) || IsInside(field, known.field));
    });
}

void AssetProblems::ThrowIfAny() const {
    if (!problems_.empty()) throw ContentError(problems_);
}

}  // namespace Tarvix::App
