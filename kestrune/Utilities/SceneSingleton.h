#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Kestrune::Utilities {

// Base of the scene-wide managers that exist once per scene and are reached through Instance().
// The first instance to be created registers itself; a later one destroys its whole object.
template <typename T>
class SceneSingleton : public engine::core::Component {
public:
    // The registered instance, or null (logged) when there is none or its object has been destroyed.
    static T* Instance() {
        T* instance = instance_.get();
        if (instance == nullptr)
            engine::core::Log::Error(
                "[Singleton] Instance of {} not found. Make sure the singleton is assigned in the scene.",
                engine::core::TypeName<T>());
        return instance;
    }

    // Silent: for polling until an instance exists.
    static bool IsSingletonNull() { return instance_.get() == nullptr; }

protected:
    // Subclasses that override Awake call this first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        T* current = instance_.get();
        if (current == nullptr) {
            instance_ = engine::core::Ref<T>(self);
        } else if (current != self) {
            engine::core::Log::Error("[Singleton] Duplicate instance of {} found. Destroying the new one.",
                                     engine::core::TypeName<T>());
            engine::core::Object::Destroy(gameObject());
        }
    }

    // False for a duplicate that is on its way out; a subclass may stop its own set-up then.
    bool IsRegisteredInstance() const { return instance_.get() == static_cast<const T*>(this); }

private:
    // The one allowed kind of global: the scene's registered manager of each type, held weakly.
    static inline engine::core::Ref<T> instance_;
};

}  // namespace Kestrune::Utilities
