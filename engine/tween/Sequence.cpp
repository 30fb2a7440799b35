/*
 * Passes each building call on to the shared core and returns the handle itself, so calls chain.
 * When Core() gives null the call adds nothing and the chain still carries on.
 */
#include "engine/tween/Sequence.h"

namespace engine::tween {

Sequence& Sequence::Append(const Tween& tween) {
    if (auto core = Core()) core->Append(tween.Live());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto core = Core()) core->Join(tween.Live());
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (auto core = Core()) core->Insert(time, tween.Live());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto core = Core()) core->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    // The by-value parameter is moved onwards, sparing a second copy; without a core it is simply
    // dropped.
    if (auto core = Core()) core->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback callback) {
    if (auto core = Core()) core->InsertCallback(time, std::move(callback));
    return *this;
}

}  // namespace engine::tween
