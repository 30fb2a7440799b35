#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/content/ContentError.h"

namespace Tarvix::App {

// The problems found while checking data assets, gathered so that one run reports all of them instead
// of stopping at the first. A node of an AssetFile opened with a collector records what is wrong with it
// here and hands back a safe placeholder, so the walk goes on; a loader runs the parts that can fail on
// their own (a file, an element of a list) through Collect and throws everything at the end with
// ThrowIfAny.
//
// One problem per place: a problem at a field that already has one, or inside it, or in a file that
// could not be read at all, follows from the first and is left out ("healthStrategy: must be an
// object" makes "healthStrategy.kind: is missing" say nothing new).
class AssetProblems {
public:
    using Problem = ContentError::Problem;

    // Records a problem unless one at the same place, or around it, is already there.
    void Add(const std::string& file, const std::string& field, const std::string& reason);
    // Every problem of the error, in its order.
    void Add(const ContentError& error);

    // Runs `part`. A ContentError it throws is recorded and the walk goes on after it; true when it ran
    // to its end.
    template <typename Part>
    bool Collect(Part&& part) {
        try {
            part();
            return true;
        } catch (const ContentError& error) {
            Add(error);
            return false;
        }
    }

    // True when a problem is recorded at `field` of `file`, inside it, or for the whole file; an empty
    // field asks about the whole file.
    bool HasProblemsAt(const std::string& file, const std::string& field) const;

    bool Empty() const { return problems_.empty(); }
    std::size_t Count() const { return problems_.size(); }
    const std::vector<Problem>& List() const { return problems_; }

    // Throws one ContentError listing every problem, when there is any.
    void ThrowIfAny() const;

private:
    std::vector<Problem> problems_;
};

}  // namespace Tarvix::App
