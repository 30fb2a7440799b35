#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Tarvix::Serpent::Controller {
class Segment;
}

namespace Tarvix::Serpent::Model {

// The set of visible segments. Enumeration order is part of the rules (ties in the rearmost and foremost
// look-ups, the random pick of skills): entries are kept in slots in the order they were added, a removed
// entry frees its slot, and the next addition takes the most recently freed slot before any new one.
class SegmentSet {
public:
    using SegmentPtr = std::shared_ptr<Controller::Segment>;

    // False when the segment is already in the set (adding twice has no effect) or empty.
    bool Add(const SegmentPtr& segment);
    bool Remove(const Controller::Segment* segment);
    bool Contains(const Controller::Segment* segment) const;
    void Clear();
    std::size_t Count() const { return count; }
    bool Empty() const { return count == 0; }
    // The segments in enumeration order, as a new list.
    std::vector<SegmentPtr> ToList() const;
    // The segment at `position` of the enumeration order (below Count()), without building a list.
    const SegmentPtr& At(std::size_t position) const;
    // Calls `visit` with each segment in enumeration order, without building a list.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (const SegmentPtr& s : slots)
            if (s) visit(s);
    }

private:
    std::vector<SegmentPtr> slots;
    std::vector<std::size_t> freeSlots;
    // Where each member sits in `slots`, so that adding, removing and asking cost the same for any count.
    std::unordered_map<const Controller::Segment*, std::size_t> slotOf;
    std::size_t count = 0;
};

}  // namespace Tarvix::Serpent::Model
