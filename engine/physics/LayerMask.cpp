/*
 * Translates between layer names and indices through one table shared by the whole process.
 * Lookups scan it linearly, and GetMask and SetLayerName both build on NameToLayer. Naming changes
 * later lookups only; masks already built hold bits, not names.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <stdexcept>

namespace engine::physics {

namespace {

// The project's layer table: the engine's names are fixed, the game's are set at start-up.
std::array<std::string, LayerMask::LAYER_COUNT>& LayerNames() {
    // Filled on first use, so the order of static initialisation across files does not matter.
    static std::array<std::string, LayerMask::LAYER_COUNT> names = [] {
        std::array<std::string, LayerMask::LAYER_COUNT> n{};
        n[LayerMask::DEFAULT_LAYER] = "Default";
        n[LayerMask::TRANSPARENT_FX_LAYER] = "TransparentFX";
        n[LayerMask::IGNORE_RAYCAST_LAYER] = "Ignore Raycast";
        n[LayerMask::WATER_LAYER] = "Water";
        n[LayerMask::UI_LAYER] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match layer 3.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) return {};
    return LayerNames()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned mask = 0;
    for (std::string_view name : layerNames) {
        int layer = NameToLayer(name);
        // "Default" and "Water" give 1 | 16 = 17; repeats change nothing. The unsigned shift lets
        // layer 31 use the top bit.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < FIRST_USER_LAYER || layer >= LAYER_COUNT)
        throw std::invalid_argument("Only layers 6 to 31 can be named by the game.");
    int existing = NameToLayer(name);
    // Giving a layer its own name again passes, and so does an empty name, since its lookup yields
    // -1.
    if (existing >= 0 && existing != layer)
        throw std::invalid_argument("Layer name '" + std::string(name) + "' is already used by layer " +
                                    std::to_string(existing) + ".");
    LayerNames()[static_cast<std::size_t>(layer)] = std::string(name);
}

}  // namespace engine::physics
