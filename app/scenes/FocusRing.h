#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Tarvix::App {

// Shows which button Space or Enter would press: while the keyboard's focus is shown (from a key press until the
// pointer is used again), the ring is laid around the focused widget, as its child so it moves and fades with it;
// otherwise it is hidden and back under its own canvas.
class FocusRing : public engine::core::Component {
public:
    engine::core::Ref<engine::core::GameObject> ring;

    FocusRing() = default;
    FocusRing(const FocusRing& other) : Component(other), ring(other.ring) {}
    FocusRing& operator=(const FocusRing&) = delete;

    // The widget the ring is around now, null when hidden.
    const engine::ui::Selectable* around() const { return around_.get(); }

    void LateUpdate() override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Lay(engine::ui::Selectable* widget);

    engine::core::Ref<engine::ui::Selectable> around_;
    // Where the ring rests while hidden.
    engine::core::Transform* home_ = nullptr;
};

}  // namespace Tarvix::App
