#pragma once

namespace engine::physics {

class Collider;

// Implemented by components that want trigger messages. Every component of an object that implements
// it hears the enters and exits of that object's colliders, enabled or not; `other` is the collider on
// the other object, valid for the duration of the call.
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace engine::physics
