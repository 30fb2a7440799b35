/*
 * Checks the two-way lookup between layer numbers and names, and the building of bit masks from
 * names, where layer n is bit n. The names are reached through static calls and so are shared by
 * the tests in the process; the test that sets names clears them again at its end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/physics/LayerMask.h"

using engine::physics::LayerMask;

namespace {

TEST(LayerMask, EngineLayersHaveTheirNames) {
    const std::pair<int, const char*> named[] = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (auto [layer, name] : named) {
        EXPECT_EQ(LayerMask::NameToLayer(name), layer) << name;
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
    }
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::NameToLayer("No Such Layer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
    EXPECT_EQ(LayerMask::NameToLayer("default"), -1) << "names are case sensitive";
}

TEST(LayerMask, MasksFromNames) {
    EXPECT_EQ(LayerMask::GetMask("Default"), 1);
    EXPECT_EQ(LayerMask::GetMask("Ignore Raycast", "UI"), (1 << 2) | (1 << 5));
    // A name that matches no layer adds no bit and does not fail the call.
    EXPECT_EQ(LayerMask::GetMask({"Water", "Unknown"}), 1 << 4);
    EXPECT_EQ(LayerMask::GetMask(std::string("Water")), 1 << 4);
    EXPECT_EQ(LayerMask::GetMask(), 0);
    EXPECT_EQ(LayerMask::DefaultRaycastLayers, ~(1 << 2));
    EXPECT_FALSE(LayerMask(LayerMask::DefaultRaycastLayers).Contains(2));
    EXPECT_TRUE(LayerMask(LayerMask::DefaultRaycastLayers).Contains(31));
    EXPECT_TRUE(LayerMask(LayerMask::AllLayers).Contains(2));
    // Even the mask of all layers reports false for a number outside 0 to 31.
    EXPECT_FALSE(LayerMask(LayerMask::AllLayers).Contains(32));
    EXPECT_FALSE(LayerMask(LayerMask::AllLayers).Contains(-1));
}

TEST(LayerMask, GameNamesItsOwnLayers) {
    LayerMask::SetLayerName(6, "LayerMaskTestSerpent");
    LayerMask::SetLayerName(31, "LayerMaskTestLast");
    EXPECT_EQ(LayerMask::NameToLayer("LayerMaskTestSerpent"), 6);
    // Bit 31 is the sign bit of a 32-bit int, so the 1 is shifted as unsigned and then cast.
    EXPECT_EQ(LayerMask::GetMask("LayerMaskTestSerpent", "LayerMaskTestLast"), (1 << 6) | static_cast<int>(1u << 31));
    // Renaming is allowed; taking another layer's name or an engine layer is not.
    LayerMask::SetLayerName(6, "LayerMaskTestBody");
    EXPECT_EQ(LayerMask::NameToLayer("LayerMaskTestSerpent"), -1);
    // Layer 6 holds this name by now, and names must stay unique for NameToLayer to have one
    // answer.
    EXPECT_THROW(LayerMask::SetLayerName(7, "LayerMaskTestBody"), std::invalid_argument);
    EXPECT_THROW(LayerMask::SetLayerName(7, "Default"), std::invalid_argument);
    EXPECT_THROW(LayerMask::SetLayerName(2, "Mine"), std::invalid_argument);
    EXPECT_THROW(LayerMask::SetLayerName(32, "Mine"), std::invalid_argument);
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    // An empty name clears the entry, so layers 6 and 31 are unnamed again for later tests.
    LayerMask::SetLayerName(6, "");
    LayerMask::SetLayerName(31, "");
    EXPECT_EQ(LayerMask::LayerToName(6), "");
}

}  // namespace
