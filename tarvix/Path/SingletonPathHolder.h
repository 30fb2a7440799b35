#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"

namespace engine::core {
class World;
}

namespace Tarvix::Path {

// Gives every system that samples the road (serpent, skills, effects) the scene's one path component.
// The holder is recorded per world, so each world's systems sample their own road.
class SingletonPathHolder : public engine::core::Component {
public:
    // The road's path component, set in the scene.
    engine::core::Ref<engine::path::PathCreator> pathComponent;

    // The holder recorded in `world`; when none is recorded, the first holder found in that world is recorded.
    static SingletonPathHolder* Instance(engine::core::World& world);

    // A holder copied with its road holds the copy's road.
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
};

}  // namespace Tarvix::Path
