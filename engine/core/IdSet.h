#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::core {

// A set of instance ids in one sorted list: pools mark which of their objects lie idle with it. Taking
// an id out and putting it back keeps the room, so a pool in steady use allocates nothing.
class IdSet {
public:
    // False when the id was there already.
    bool Insert(std::uint64_t id) {
        auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
        if (at != ids_.end() && *at == id) return false;
        ids_.insert(at, id);
        return true;
    }
    // True when the id was there.
    bool Erase(std::uint64_t id) {
        auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
        if (at == ids_.end() || *at != id) return false;
        ids_.erase(at);
        return true;
    }
    // Room for `count` ids, taken by a pool when it makes an object, so that returning them all later
    // never grows the list.
    void Reserve(std::size_t count) {
        // Doubling, so that a pool making one object after another grows the list a few times only.
        if (ids_.capacity() < count) ids_.reserve(std::max(count, ids_.capacity() * 2));
    }
    bool Contains(std::uint64_t id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }
    std::size_t size() const { return ids_.size(); }
    bool empty() const { return ids_.empty(); }

private:
    std::vector<std::uint64_t> ids_;
};

}  // namespace engine::core
