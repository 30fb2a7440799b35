/*
 * Writes a value, with the prefix in front, into a text widget; the integer overload only converts
 * its number and passes it on, so both overloads share one null check.
 */
#include "kestrune/UI/Resource/View/ResourceView.h"

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"

namespace Kestrune::UI::Resource::View {

void ResourceView::UpdateCounter(const std::string& text) {
    engine::ui::Text* widget = resourceText.get();
    if (widget == nullptr) {
        engine::core::Log::Error("Resource view {} has no text widget.", gameObject().name());
        return;
    }
    // No separator is added: prefix "Lv" and value 5 show "Lv5".
    widget->SetText(prefix + text);
}

void ResourceView::UpdateCounter(int value) { UpdateCounter(std::to_string(value)); }

void ResourceView::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(resourceText); }

}  // namespace Kestrune::UI::Resource::View
