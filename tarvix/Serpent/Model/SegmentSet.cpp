#include "tarvix/Serpent/Model/SegmentSet.h"

#include <algorithm>

namespace Tarvix::Serpent::Model {

bool SegmentSet::Add(const SegmentPtr& segment) {
    if (!segment || Contains(segment.get())) return false;
    if (freeSlots.empty()) {
        slots.push_back(segment);
    } else {
        slots[freeSlots.back()] = segment;
        freeSlots.pop_back();
    }
    ++count;
    return true;
}

bool SegmentSet::Remove(const Controller::Segment* segment) {
    if (segment == nullptr) return false;
    auto it = std::find_if(slots.begin(), slots.end(), [segment](const SegmentPtr& s) { return s.get() == segment; });
    if (it == slots.end()) return false;
    it->reset();
    freeSlots.push_back(static_cast<std::size_t>(it - slots.begin()));
    --count;
    return true;
}

bool SegmentSet::Contains(const Controller::Segment* segment) const {
    return segment != nullptr &&
           std::any_of(slots.begin(), slots.end(), [segment](const SegmentPtr& s) { return s.get() == segment; });
}

void SegmentSet::Clear() {
    slots.clear();
    freeSlots.clear();
    count = 0;
}

std::vector<SegmentSet::SegmentPtr> SegmentSet::ToList() const {
    std::vector<SegmentPtr> list;
    list.reserve(count);
    for (const SegmentPtr& s : slots)
        if (s) list.push_back(s);
    return list;
}

}  // namespace Tarvix::Serpent::Model
