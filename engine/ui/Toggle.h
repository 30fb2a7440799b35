#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

// An on/off switch flipped by a click. onValueChanged is raised with the new state only when the state
// changes. In a group, switching one on switches the others off; a group that does not allow switching
// off keeps its last switch on. The optional graphic (the check mark) is enabled exactly while on.
class Toggle : public Selectable {
public:
    Toggle() = default;
    Toggle(const Toggle& other);

    engine::core::Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    // Leaves the old group and joins the new one (null for none).
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(Vector2 screen) override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool value, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    engine::core::Ref<ToggleGroup> group_;
    engine::core::Ref<Graphic> graphic_;
    bool registered_ = false;
};

}  // namespace engine::ui
