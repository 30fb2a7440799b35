#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Kestrune::UI::Resource::View {

// A counter on screen (stage, gold, energy, ...): the prefix followed by the value.
class ResourceView : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Text> resourceText;
    std::string prefix;

    void UpdateCounter(const std::string& text);
    void UpdateCounter(int value);

    void RemapReferences(const engine::core::ReferenceMap& map) override;
};

}  // namespace Kestrune::UI::Resource::View
