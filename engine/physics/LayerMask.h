#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::physics {

// A set of physics layers as a bit mask (bit n = layer n), and the project's table of layer names.
// Layers 0..5 are the engine's own ("Default", "TransparentFX", "Ignore Raycast", 3 unnamed, "Water",
// "UI"); the game names its layers 6..31 with SetLayerName when it starts.
struct LayerMask {
    static constexpr int LAYER_COUNT = 32;
    static constexpr int FIRST_USER_LAYER = 6;

    static constexpr int DEFAULT_LAYER = 0;
    static constexpr int TRANSPARENT_FX_LAYER = 1;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    static constexpr int WATER_LAYER = 4;
    static constexpr int UI_LAYER = 5;

    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << IGNORE_RAYCAST_LAYER;
    // What a ray cast tests when no mask is given: everything except "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // Whether `layer` is in the mask; layers outside 0..31 never are.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LAYER_COUNT && ((static_cast<unsigned>(value) >> layer) & 1u) != 0u;
    }

    // The layer index of a name, or -1 when no layer has that name (the empty name included).
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    template <typename... Names>
    static int GetMask(const Names&... layerNames) {
        return GetMask({std::string_view(layerNames)...});
    }

    // Names a game layer (6..31); an empty name clears it. Throws std::invalid_argument for an engine
    // layer, an index out of range, or a name another layer already has.
    static void SetLayerName(int layer, std::string_view name);
};

}  // namespace engine::physics
