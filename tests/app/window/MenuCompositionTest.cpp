/*
 * Checks the shape of the player character and its place on the menu screen. The first test reads
 * the mesh alone, in its own coordinates. The second starts the game through GameWorldFixture,
 * projects the mesh to a screen rectangle with ScreenBounds() and compares that with the buttons'
 * rectangles through Overlap(). Both rectangles must be in the same screen coordinates for the
 * comparison to mean anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "app/scenes/PlayerLook.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameWorldFixture.h"

namespace Tarvix::App::Test {
namespace {

using engine::math::Rect;
using engine::math::Vector3;

// The screen rectangle the player character's mesh covers under the main camera.
Rect ScreenBounds(GameWorld& game) {
    engine::core::GameObject& player = *game.combat.player;
    const auto& mesh = *player.GetComponent<engine::render::MeshFilter>()->sharedMesh;
    const engine::render::Camera& camera = *engine::render::Camera::main(game.world);
    const auto toWorld = player.transform().localToWorldMatrix();
    // The limits start inside out, so the first vertex replaces all four of them.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector3& v : mesh.vertices()) {
        Vector3 s = camera.WorldToScreenPoint(toWorld.MultiplyPoint3x4(v));
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: 0 to 10 and 10
// to 20 count as clear of each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST(PlayerLookTest, ATurretInSeveralColoursWithItsBarrelAlongItsFacing) {
    auto mesh = PlayerLook::Mesh();
    ASSERT_EQ(mesh->colors().size(), mesh->vertices().size());
    // Alpha is left out, so two shades that differ only in transparency count as one colour.
    std::set<std::tuple<float, float, float>> colours;
    for (const auto& c : mesh->colors()) colours.insert({c.r, c.g, c.b});
    EXPECT_GE(colours.size(), 5u);
    float ahead = 0.0f, behind = 0.0f, side = 0.0f, lowest = 1.0f;
    for (const Vector3& v : mesh->vertices()) {
        ahead = std::max(ahead, v.z);
        // The reach backwards is kept as a positive length, so it can be compared directly with
        // the reach ahead.
        behind = std::max(behind, -v.z);
        side = std::max(side, std::fabs(v.x));
        lowest = std::min(lowest, v.y);
    }
    EXPECT_NEAR(ahead, PlayerLook::BARREL_REACH, 0.02f);
    EXPECT_GT(ahead, behind + 0.1f) << "its front reads from above: the barrel sticks out ahead";
    EXPECT_LE(side, PlayerLook::PLINTH_RADIUS + 0.01f);
    EXPECT_NEAR(lowest, 0.0f, 0.01f) << "standing on the ground";
}

// On the menu the character stands in the open under the menu camera: on screen, clear of the counters and
// of the Upgrade and Play buttons, casting its shadow; also on a phone whose notch and home bar take 6 % and
// 3 % of the height.
TEST(MenuCompositionTest, ThePlayerCharacterStandsClearOfTheMenusButtons) {
    GameWorldFixture f;
    ASSERT_TRUE(f.StartUp());
    f.Seconds(3.0f);
    GameWorld& game = *f.game;
    auto& screen = game.world.screen();
    const float h = static_cast<float>(screen.height);
    // The second area is the phone's. On a height of 1000 it runs from 30 to 940, which leaves 30
    // at the bottom for the home bar and 60 at the top for the notch.
    for (const Rect& safe : {Rect{0.0f, 0.0f, static_cast<float>(screen.width), h},
                             Rect{0.0f, h * 0.03f, static_cast<float>(screen.width), h * 0.91f}}) {
        SCOPED_TRACE(safe.y);
        screen.safeArea = safe;
        // The layout needs frames to take up the new safe area; measuring at once could read the
        // buttons' former places.
        f.Step(2);
        // Measured again for each safe area, since the rectangle from the previous pass may no
        // longer hold.
        const Rect character = ScreenBounds(game);
        EXPECT_GT(character.xMin(), 0.0f);
        EXPECT_LT(character.xMax(), static_cast<float>(screen.width));
        EXPECT_GT(character.yMin(), 0.0f);
        EXPECT_GT(character.width, static_cast<float>(screen.width) * 0.2f) << "large enough to read";
        for (const engine::ui::Button* button :
             {game.menu.menu.playButton.get(), game.menu.menu.upgradeButton.get(), game.menu.menu.settingsButton.get()}) {
            // A missing button must end the test here, as the next line dereferences it.
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(Overlap(character, button->rectTransform()->screenRect())) << button->gameObject().name();
        }
    }
    EXPECT_TRUE(game.combat.player->GetComponent<engine::render::MeshRenderer>()->castBlobShadow);
}

}  // namespace
}  // namespace Tarvix::App::Test
