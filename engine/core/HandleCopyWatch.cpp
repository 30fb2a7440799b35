/*
 * Keeps the open watches of a thread in a linked list, innermost first, which Note and Forget walk
 * to update each one. Without checked handles no watch joins it.
 */
#include "engine/core/HandleCopyWatch.h"

namespace engine::core {

HandleCopyWatch::HandleCopyWatch() {
#if ENGINE_CHECKED_HANDLES
    outer_ = innermost_;
    innermost_ = this;
    open_ = true;
#endif
}

HandleCopyWatch::~HandleCopyWatch() { Close(); }

void HandleCopyWatch::Close() {
    if (!open_) return;
    open_ = false;
    // Usually the innermost; a watch closed out of turn is unlinked where it stands.
    for (HandleCopyWatch** link = &innermost_; *link != nullptr; link = &(*link)->outer_)
        if (*link == this) {
            *link = outer_;
            // Leave at once: *link may now be null, and the loop's step would follow it.
            break;
        }
    handles_.clear();
}

void HandleCopyWatch::Attribute(const Object& holder) {
    for (auto& [handle, entry] : handles_)
        if (entry.holder == nullptr) entry.holder = &holder;
}

void HandleCopyWatch::Note(const void* handle, Reader read) {
    for (HandleCopyWatch* w = innermost_; w != nullptr; w = w->outer_) {
        auto [it, added] = w->handles_.try_emplace(handle, Entry{read, nullptr});
        // A handle set again keeps its holder; only the reader is replaced.
        if (!added) it->second.read = read;
    }
}

void HandleCopyWatch::Forget(const void* handle) {
    for (HandleCopyWatch* w = innermost_; w != nullptr; w = w->outer_) w->handles_.erase(handle);
}

}  // namespace engine::core
