#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Lifeline.h"

namespace engine::core {

// Base of everything that lives in a scene (game objects and components): a name, an id, and the
// lifeline that weak handles watch.
class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: same name, its own id and lifeline.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t GetInstanceID() const { return id_; }

    // True from Destroy until the object is freed at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

    // Deferred destruction: the object works until the end of the frame, then every handle reads empty.
    static void Destroy(Object* object);
    static void Destroy(Object& object) { Destroy(&object); }

protected:
    // Queues the object with its world; each kind of object knows how.
    virtual void RequestDestroy() = 0;
    void MarkDestroyPending() { destroyPending_ = true; }

private:
    std::string name_;
    std::uint64_t id_;
    bool destroyPending_ = false;
    std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace engine::core
