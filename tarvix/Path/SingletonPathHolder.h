#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"

namespace Tarvix::Path {

// Gives every system that samples the road (serpent, skills, effects) the scene's one path component.
class SingletonPathHolder : public engine::core::Component {
public:
    // The road's path component, set in the scene.
    engine::core::Ref<engine::path::PathCreator> pathComponent;

    // The recorded holder; when none is recorded, the first holder found in the world is recorded.
    static SingletonPathHolder* Instance();

protected:
    void Awake() override;

private:
    static inline engine::core::Ref<SingletonPathHolder> instance;
    // Where Instance() looks when nothing is recorded: the world of the last holder created (held weakly,
    // so a world that has gone is never searched).
    static inline engine::core::Ref<SingletonPathHolder> lastCreated;
};

}  // namespace Tarvix::Path
