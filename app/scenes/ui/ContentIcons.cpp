/*
 * Picks an atlas icon for a content picture name. The prefix decides whether the name is handled
 * at all, then the first word of an ordered table found in the lower-cased name decides the icon.
 */
#include "app/scenes/ui/ContentIcons.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/render/UiAtlas.h"

namespace Tarvix::App {

using engine::render::UiAtlas;

const char* ContentIcons::For(const std::string& pictureName) {
    // `rfind` with position 0 tests only the start of the name. The test runs before lower-casing,
    // so "Skill_fire" gives null.
    if (pictureName.rfind("skill_", 0) != 0 && pictureName.rfind("attribute_", 0) != 0 && pictureName.rfind("upgrade_", 0) != 0)
        return nullptr;
    std::string name = pictureName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The first match wins: the damage types before the attributes that sound like them ("attack speed").
    static constexpr std::pair<std::string_view, const char*> WORDS[] = {
        {"fairy", UiAtlas::SKILL_FAIRY},        {"fire", UiAtlas::SKILL_FIRE},       {"ice", UiAtlas::SKILL_ICE},
        {"frost", UiAtlas::SKILL_ICE},          {"lightning", UiAtlas::SKILL_LIGHTNING}, {"poison", UiAtlas::SKILL_POISON},
        {"wind", UiAtlas::SKILL_WIND},          {"gale", UiAtlas::SKILL_WIND},       {"speed", UiAtlas::SKILL_SPEED},
        {"critical", UiAtlas::SKILL_CRITICAL},  {"magic", UiAtlas::SKILL_FAIRY},     {"final", UiAtlas::SKILL_POWER},
        {"attack", UiAtlas::SKILL_ATTACK},      {"sling", UiAtlas::SKILL_ATTACK},
    };
    // Matches inside words too. "attribute_attack_speed" meets "speed" before "attack" and gets
    // the speed icon.
    for (const auto& [word, icon] : WORDS)
        if (name.find(word) != std::string::npos) return icon;
    // Fallback for a name with a known prefix but no listed word.
    return UiAtlas::SKILL_POWER;
}

}  // namespace Tarvix::App
