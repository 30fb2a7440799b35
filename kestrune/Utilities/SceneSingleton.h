#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace Kestrune::Utilities {

// Base of the scene-wide managers that exist once per scene and are reached through Instance().
// The first instance created in a world registers itself there; a later one in the same world destroys its
// whole object. Each world has its own: two worlds side by side (tests, the balance runner) never share one.
template <typename T>
class SceneSingleton : public engine::core::Component {
public:
    // The instance registered in `world`, or null (logged) when there is none or its object has been destroyed.
    static T* Instance(const engine::core::World& world) {
        T* instance = world.singletons().Find<T>();
        if (instance == nullptr)
            engine::core::Log::Error(
                "[Singleton] Instance of {} not found. Make sure the singleton is assigned in the scene.",
                engine::core::TypeName<T>());
        return instance;
    }
    // The instance of the world `asker` lives in.
    static T* Instance(const engine::core::Component& asker) { return Instance(asker.world()); }

    // Silent: for polling until an instance exists.
    static bool IsSingletonNull(const engine::core::World& world) { return world.singletons().Find<T>() == nullptr; }

protected:
    // Subclasses that override Awake call this first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        engine::core::World& w = world();
        T* current = w.singletons().Find<T>();
        if (current == nullptr) {
            w.singletons().Register(*self);
        } else if (current != self) {
            engine::core::Log::Error("[Singleton] Duplicate instance of {} found. Destroying the new one.",
                                     engine::core::TypeName<T>());
            engine::core::Object::Destroy(gameObject());
        }
    }

    // False for a duplicate that is on its way out; a subclass may stop its own set-up then.
    bool IsRegisteredInstance() const {
        return attached() && world().singletons().Find<T>() == static_cast<const T*>(this);
    }
};

}  // namespace Kestrune::Utilities
