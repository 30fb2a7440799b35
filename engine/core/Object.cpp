#include "engine/core/Object.h"

#include <atomic>

namespace engine::core {

namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name_(std::move(name)), id_(NextId()), lifeline_(std::make_shared<Lifeline>()) {
    lifeline_->object = this;
}

Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() {
    lifeline_->object = nullptr;
#if ENGINE_CHECKED_HANDLES
    // Kept so that a stale handle can still say what it pointed at.
    lifeline_->name = std::move(name_);
#endif
}

void Object::Destroy(Object* object) {
    if (object == nullptr || object->destroyPending_) return;
    object->RequestDestroy();
}

}  // namespace engine::core
