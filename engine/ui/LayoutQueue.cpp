#include "engine/ui/LayoutQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutQueue::Add(RectTransform& rect) {
    if (rect.queueSlot_ >= 0) return;
    rect.queueSlot_ = static_cast<std::ptrdiff_t>(entries_.size());
    entries_.push_back(&rect);
    ++waiting_;
}

void LayoutQueue::Remove(RectTransform& rect) {
    if (rect.queueSlot_ < 0) return;
    entries_[static_cast<std::size_t>(rect.queueSlot_)] = nullptr;
    rect.queueSlot_ = -1;
    --waiting_;
}

void LayoutQueue::AddBelow(engine::core::GameObject& root) {
    for (const auto& c : root.components())
        if (auto* rect = dynamic_cast<RectTransform*>(c.get())) rect->Enqueue();
    for (std::size_t i = 0, n = root.ChildCount(); i < n; ++i) AddBelow(*root.Child(i));
}

void LayoutQueue::LayOutUnder(const Canvas& canvas) {
    const engine::core::Transform& top = canvas.transform();
    // Rectangles queued while these are laid out wait for the next pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        RectTransform* rect = entries_[i];
        if (rect == nullptr) continue;
        if (!rect->gameObject().activeInHierarchy()) {
            // A hidden rectangle is written when it is read, and queued again when it is shown: every canvas
            // would otherwise walk it every frame for as long as it stays hidden.
            Remove(*rect);
            continue;
        }
        if (rect->transform().IsChildOf(top)) {
            Remove(*rect);
            rect->Sync();
        } else if (rect->canvas() == nullptr) {
            // No canvas lays it out; it is written when it is read, and queued again when it is moved
            // under one.
            Remove(*rect);
        }
    }
    // Close the gaps once they are most of the list.
    if (waiting_ * 2 >= entries_.size()) return;
    std::size_t kept = 0;
    for (RectTransform* rect : entries_) {
        if (rect == nullptr) continue;
        rect->queueSlot_ = static_cast<std::ptrdiff_t>(kept);
        entries_[kept++] = rect;
    }
    entries_.resize(kept);
}

}  // namespace engine::ui
