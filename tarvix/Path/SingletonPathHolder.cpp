#include "tarvix/Path/SingletonPathHolder.h"

#include "engine/core/World.h"

namespace Tarvix::Path {

SingletonPathHolder* SingletonPathHolder::Instance() {
    if (!instance && lastCreated)
        if (auto* found = lastCreated->world().FindObjectOfType<SingletonPathHolder>())
            instance = engine::core::Ref<SingletonPathHolder>(found);
    return instance.get();
}

void SingletonPathHolder::Awake() {
    lastCreated = engine::core::Ref<SingletonPathHolder>(this);
    if (!instance) {
        instance = engine::core::Ref<SingletonPathHolder>(this);
    } else if (instance.get() != this) {
        engine::core::Object::Destroy(gameObject());
    }
}

}  // namespace Tarvix::Path
