#pragma once

namespace engine::core {

class Object;

// Shared between an object and every handle to it. The object clears `object` when it is freed,
// so a stale handle is detected instead of followed.
struct Lifeline {
    Object* object = nullptr;
};

}  // namespace engine::core
