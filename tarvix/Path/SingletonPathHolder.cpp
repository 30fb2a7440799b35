/*
 * Records one path holder per world in that world's singleton registry, either when a holder
 * awakes or, if one is asked for earlier, by searching the world.
 */
#include "tarvix/Path/SingletonPathHolder.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"

namespace Tarvix::Path {

SingletonPathHolder* SingletonPathHolder::Instance(engine::core::World& world) {
    engine::core::SingletonRegistry& registry = world.singletons();
    if (registry.Find<SingletonPathHolder>() == nullptr)
        if (auto* found = world.FindObjectOfType<SingletonPathHolder>()) registry.Register(*found);
    return registry.Find<SingletonPathHolder>();
}

void SingletonPathHolder::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(pathComponent); }

void SingletonPathHolder::Awake() {
    engine::core::SingletonRegistry& registry = world().singletons();
    SingletonPathHolder* current = registry.Find<SingletonPathHolder>();
    if (current == nullptr) {
        registry.Register(*this);
    } else if (current != this) {
        // A later holder in the same world destroys its whole game object, so the one recorded
        // first stays.
        engine::core::Object::Destroy(gameObject());
    }
}

}  // namespace Tarvix::Path
