#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine::render {

// The interface's own pictures, drawn by the program into one texture so that panels, bars, badges and
// their shadows draw together: a white block (plain rectangles), rounded rectangles with corner radii
// of 16, 32 and 64 pixels (nine-sliced, so they stretch to any size with round corners), a disc and a
// soft drop shadow. An image names one by its sprite name; any other name is a texture of the world's
// TextureLibrary.
class UiAtlas {
public:
    static constexpr const char* WHITE = "UI/White";
    static constexpr const char* ROUNDED_16 = "UI/Rounded16";
    static constexpr const char* ROUNDED_32 = "UI/Rounded32";
    static constexpr const char* ROUNDED_64 = "UI/Rounded64";
    static constexpr const char* CIRCLE = "UI/Circle";
    static constexpr const char* SHADOW = "UI/Shadow";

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
    // Null for a name that is not one of the atlas's pictures.
    const Region* Find(const std::string& name) const;
    const Region& white() const { return regions_.front(); }

private:
    // Draws a picture of w x h pixels at the next free place; `alpha` gives its coverage per pixel centre.
    template <typename Alpha>
    void Add(const char* name, int w, int h, float border, Alpha alpha);

    Texture2D texture_;
    std::vector<Region> regions_;
    int nextX_ = 0, nextY_ = 0, rowHeight_ = 0;
};

}  // namespace engine::render
