#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Raises onClick when pressed and released over it while interactable.
class Button : public Selectable {
public:
    Button() = default;

    engine::core::Event<> onClick;

    void OnPointerClick(Vector2 screen) override;
};

}  // namespace engine::ui
