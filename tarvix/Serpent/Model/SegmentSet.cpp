/*
 * Stores segments in a vector that may have holes, with a map from each raw pointer to its slot
 * index. Removing a segment empties its slot without shifting the others, so the indices in the
 * map stay valid and readers skip the holes. The slots, the free list, the map and the count have
 * to change together.
 */
#include "tarvix/Serpent/Model/SegmentSet.h"

#include <stdexcept>

namespace Tarvix::Serpent::Model {

bool SegmentSet::Add(const SegmentPtr& segment) {
    if (!segment || Contains(segment.get())) return false;
    std::size_t slot = slots.size();
    if (freeSlots.empty()) {
        slots.push_back(segment);
        // Every slot may come free; the room is taken while the set grows, not when segments die.
        if (freeSlots.capacity() < slots.size()) freeSlots.reserve(slots.capacity());
    } else {
        // After adding A, B and C and removing A, then B, freeSlots holds 0, 1: the next addition
        // takes slot 1, the one after it slot 0.
        slot = freeSlots.back();
        slots[slot] = segment;
        freeSlots.pop_back();
    }
    slotOf.emplace(segment.get(), slot);
    ++count;
    return true;
}

bool SegmentSet::Remove(const Controller::Segment* segment) {
    if (segment == nullptr) return false;
    auto it = slotOf.find(segment);
    if (it == slotOf.end()) return false;
    slots[it->second].reset();
    freeSlots.push_back(it->second);
    slotOf.erase(it);
    --count;
    return true;
}

bool SegmentSet::Contains(const Controller::Segment* segment) const {
    return segment != nullptr && slotOf.contains(segment);
}

// freeSlots must be emptied along with slots, or the next Add would write to an index that no
// longer exists.
void SegmentSet::Clear() {
    slots.clear();
    freeSlots.clear();
    slotOf.clear();
    count = 0;
}

// Only filled slots count down position, so the cost grows with the number of slots, holes
// included.
const SegmentSet::SegmentPtr& SegmentSet::At(std::size_t position) const {
    for (const SegmentPtr& s : slots)
        if (s && position-- == 0) return s;
    throw std::out_of_range("Segment position is outside the set.");
}

std::vector<SegmentSet::SegmentPtr> SegmentSet::ToList() const {
    std::vector<SegmentPtr> list;
    list.reserve(count);
    for (const SegmentPtr& s : slots)
        if (s) list.push_back(s);
    return list;
}

}  // namespace Tarvix::Serpent::Model
