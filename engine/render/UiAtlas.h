#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine::render {

// The interface's own pictures, drawn by the program into one texture so that panels, bars, badges and
// their shadows draw together: a white block (plain rectangles), rounded rectangles with corner radii
// of 16, 32 and 64 pixels (nine-sliced, so they stretch to any size with round corners), a disc and a
// soft drop shadow, and the interface's icons (white masks with a little shading, tinted by the image's
// colour): the energy bolt, the coin, the gear, the play triangle, the close cross, the upgrade arrow, the
// video reel, the reroll arrows, a check mark, one skill icon per damage type, god rays, level pips and
// experience stars. An image names one by its sprite name, or by an alias given to it (content names its
// pictures its own way); any other name is a texture of the world's TextureLibrary.
class UiAtlas {
public:
    static constexpr const char* WHITE = "UI/White";
    static constexpr const char* ROUNDED_16 = "UI/Rounded16";
    static constexpr const char* ROUNDED_32 = "UI/Rounded32";
    static constexpr const char* ROUNDED_64 = "UI/Rounded64";
    static constexpr const char* CIRCLE = "UI/Circle";
    static constexpr const char* SHADOW = "UI/Shadow";
    // Pixels from the shadow picture's edge to where it is solid.
    static constexpr float SHADOW_INSET = 28.0f;
    static constexpr const char* ENERGY = "ui/icon-energy";
    static constexpr const char* COIN = "ui/icon-coin";
    static constexpr const char* GEAR = "ui/icon-gear";
    static constexpr const char* PLAY = "ui/icon-play";
    static constexpr const char* CLOSE = "ui/icon-close";
    static constexpr const char* UPGRADE = "ui/icon-upgrade";
    static constexpr const char* VIDEO = "ui/icon-video";
    static constexpr const char* REROLL = "ui/icon-reroll";
    static constexpr const char* CHECK = "ui/icon-check";
    static constexpr const char* FLAG = "ui/icon-flag";
    static constexpr const char* SKILL_ATTACK = "ui/skill-attack";
    static constexpr const char* SKILL_FAIRY = "ui/skill-fairy";
    static constexpr const char* SKILL_FIRE = "ui/skill-fire";
    static constexpr const char* SKILL_ICE = "ui/skill-ice";
    static constexpr const char* SKILL_LIGHTNING = "ui/skill-lightning";
    static constexpr const char* SKILL_POISON = "ui/skill-poison";
    static constexpr const char* SKILL_WIND = "ui/skill-wind";
    static constexpr const char* SKILL_SPEED = "ui/skill-speed";
    static constexpr const char* SKILL_CRITICAL = "ui/skill-critical";
    static constexpr const char* SKILL_POWER = "ui/skill-power";
    static constexpr const char* GOD_RAYS = "ui/god-rays";
    static constexpr const char* PIP_EMPTY = "ui/pip-empty";
    static constexpr const char* PIP_FILLED = "ui/pip-filled";
    static constexpr const char* PIP_MAXED = "ui/pip-maxed";
    static constexpr const char* STAR_OFF = "ui/star-off";
    static constexpr const char* STAR_ON = "ui/star-on";
    // Tab buttons: the chosen one solid, the others faint, both nine-sliced with round corners of 32.
    static constexpr const char* TAB_ACTIVE = "ui/tab-active";
    static constexpr const char* TAB_INACTIVE = "ui/tab-inactive";
    static constexpr const char* STAR = "ui/icon-star";

    struct Region {
        std::string name;
        // Texture coordinates of the picture (v up).
        engine::math::Rect uv;
        // Size in pixels and the nine-slice border in pixels.
        float width = 0.0f, height = 0.0f;
        Texture2D::Border border;
    };

    UiAtlas();

    const Texture2D& texture() const { return texture_; }
    // Null for a name that is neither one of the atlas's pictures nor an alias of one.
    const Region* Find(const std::string& name) const;
    // Lets `alias` name the picture `picture`; false (nothing changes) when there is no such picture.
    bool AddAlias(const std::string& alias, const std::string& picture);
    // Asked once for each name that is neither a picture nor an alias: the picture it stands for, or
    // null for none (the name is then looked up as a texture).
    void SetAliasResolver(std::function<const char*(const std::string&)> resolver) { resolver_ = std::move(resolver); }
    const Region& white() const { return regions_.front(); }

private:
    // Draws a picture of w x h pixels at the next free place; `alpha` gives its coverage per pixel centre.
    template <typename Alpha>
    void Add(const char* name, int w, int h, float border, Alpha alpha);
    // A picture whose pixels carry a grey shade as well as coverage: `shade` gives (shade, alpha).
    template <typename Shade>
    void AddShaded(const char* name, int w, int h, float border, Shade shade);
    void AddIcons();
    void AddTabs();

    Texture2D texture_;
    std::vector<Region> regions_;
    mutable std::unordered_map<std::string, std::size_t> index_;
    // Names the resolver had no picture for.
    mutable std::unordered_map<std::string, bool> unresolved_;
    std::function<const char*(const std::string&)> resolver_;
    int nextX_ = 0, nextY_ = 0, rowHeight_ = 0;
};

}  // namespace engine::render
