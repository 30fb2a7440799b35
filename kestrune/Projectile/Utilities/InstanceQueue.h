#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Kestrune::Projectile::Utilities {

// The idle instances of one template, oldest first. A ring over a buffer that only grows, so that a pool
// in steady play hands instances out and takes them back without touching the heap.
class InstanceQueue {
public:
    using Instance = engine::core::Ref<engine::core::GameObject>;

    bool Empty() const { return count == 0; }
    std::size_t Count() const { return count; }

    void Push(Instance instance) {
        if (count == ring.size()) Grow();
        ring[(head + count) % ring.size()] = std::move(instance);
        ++count;
    }

    // The oldest instance; empty handles (instances destroyed while idle) come out like any other.
    Instance Pop() {
        Instance instance = std::move(ring[head]);
        ring[head].Reset();
        head = (head + 1) % ring.size();
        --count;
        return instance;
    }

    // Whether the instance is queued.
    bool Contains(const engine::core::GameObject* instance) const {
        for (std::size_t i = 0; i < count; ++i)
            if (ring[(head + i) % ring.size()] == instance) return true;
        return false;
    }

private:
    void Grow() {
        std::vector<Instance> bigger(ring.empty() ? 4 : ring.size() * 2);
        for (std::size_t i = 0; i < count; ++i) bigger[i] = std::move(ring[(head + i) % ring.size()]);
        ring = std::move(bigger);
        head = 0;
    }

    std::vector<Instance> ring;
    std::size_t head = 0;
    std::size_t count = 0;
};

}  // namespace Kestrune::Projectile::Utilities
