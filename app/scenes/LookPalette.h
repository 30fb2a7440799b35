#pragma once

#include "engine/math/Color.h"

namespace Tarvix::App {

// The field's colours: a bright, warm toy world seen from above. Props, ground and road stay soft and
// light so that the serpent, whose kinds each have a saturated colour of their own, reads at a glance.
struct LookPalette {
    using Color = engine::math::Color;

    static constexpr Color SAND{0.94f, 0.86f, 0.67f, 1.0f};
    static constexpr Color SAND_DARK{0.80f, 0.70f, 0.52f, 1.0f};
    static constexpr Color ROAD{0.62f, 0.52f, 0.44f, 1.0f};
    static constexpr Color ROAD_LINE{0.98f, 0.95f, 0.86f, 1.0f};
    static constexpr Color BACKGROUND{0.55f, 0.75f, 0.90f, 1.0f};

    static constexpr Color ROCK{0.63f, 0.62f, 0.64f, 1.0f};
    static constexpr Color ROCK_LIGHT{0.76f, 0.75f, 0.76f, 1.0f};
    static constexpr Color LEAF{0.42f, 0.70f, 0.36f, 1.0f};
    static constexpr Color LEAF_DARK{0.27f, 0.56f, 0.33f, 1.0f};
    static constexpr Color LEAF_LIGHT{0.62f, 0.80f, 0.38f, 1.0f};
    static constexpr Color TRUNK{0.55f, 0.38f, 0.25f, 1.0f};
    static constexpr Color FLOWER{0.98f, 0.55f, 0.62f, 1.0f};
    static constexpr Color FLOWER_CENTRE{1.0f, 0.86f, 0.30f, 1.0f};

    // The serpent: head and tail, then one colour per segment kind (by its defence).
    static constexpr Color HEAD{0.13f, 0.52f, 0.42f, 1.0f};
    static constexpr Color TAIL{0.72f, 0.84f, 0.34f, 1.0f};
    static constexpr Color BODY{0.36f, 0.74f, 0.40f, 1.0f};
    static constexpr Color ARMOURED{0.52f, 0.62f, 0.78f, 1.0f};
    static constexpr Color ARMOUR_PLATE{0.30f, 0.36f, 0.48f, 1.0f};
    static constexpr Color EVASIVE{0.64f, 0.46f, 0.90f, 1.0f};
    static constexpr Color REGENERATING{0.93f, 0.40f, 0.52f, 1.0f};
    static constexpr Color SHIELDED{0.20f, 0.70f, 0.84f, 1.0f};
    static constexpr Color EYE{1.0f, 0.96f, 0.80f, 1.0f};
    static constexpr Color PUPIL{0.10f, 0.09f, 0.12f, 1.0f};

    // Light a struck body part gives off at the moment of the hit, fading over the hit reaction.
    static constexpr Color HIT_FLASH{1.0f, 0.95f, 0.85f, 1.0f};
    static constexpr Color REGENERATION_GLOW{0.35f, 0.95f, 0.45f, 1.0f};
    static constexpr Color SHIMMER{0.75f, 0.70f, 1.0f, 1.0f};
};

}  // namespace Tarvix::App
