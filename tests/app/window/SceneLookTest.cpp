/*
 * Checks how the practice world looks without a window: scenery along the road, prop meshes, the
 * serpent's body parts and the batches of a whole frame. Tests that need the looks call Draw
 * first, which hands the render system a null back end, and then Crawl, which spawns the stage and
 * runs the loop. After that they read property blocks, meshes and the last frame instead of
 * pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/scenes/PropTemplates.h"
#include "app/scenes/SegmentLook.h"
#include "app/scenes/SerpentLook.h"
#include "app/scenes/SerpentWorld.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tarvix/AssetSpawner/AssetGenerator.h"
#include "tarvix/Player/Damage/Model/DamageResult.h"
#include "tarvix/Serpent/Controller/BodyPart.h"

namespace Tarvix::App::Test {
namespace {

using engine::core::GameObject;
using engine::math::Vector3;
using engine::render::MeshRenderer;

// The practice stage's world, drawn by the null back end so the looks switch on as in the window.
class SceneLookTest : public testing::Test {
protected:
    SerpentWorld stage{1};
    engine::render::NullRenderer back;

    void Draw() { stage.world.System<engine::render::RenderSystem>().SetRenderer(&back); }
    // Every body part on the road with its look, after `frames` frames of the practice stage, the serpent
    // crawling at one road unit a second whatever pace the content sets.
    std::vector<GameObject*> Crawl(int frames) {
        // Equal limits leave a single possible speed. They are set before Spawn so that the
        // serpent starts with it, and the frame count alone then decides how far it crawls.
        stage.config->MinSpeed = stage.config->MaxSpeed = 1.0f;
        stage.Spawn(5);
        stage.loop.RunFrames(frames);
        std::vector<GameObject*> parts;
        for (const auto& segment : stage.serpent().model()->SerpentSegments)
            for (GameObject* part : segment->BodyParts())
                if (part->activeInHierarchy()) parts.push_back(part);
        return parts;
    }
};

TEST_F(SceneLookTest, TheRoadGetsScenery) {
    const AssetGenerator* placer = stage.world.FindObjectOfType<AssetGenerator>();
    ASSERT_NE(placer, nullptr);
    // An empty list would also satisfy the count below if there were no valid positions, so it is
    // ruled out first.
    ASSERT_FALSE(placer->spawnedObjects.empty());
    // The smaller number wins: with 10 props wanted and 7 valid positions, 7 are expected.
    EXPECT_EQ(static_cast<int>(placer->spawnedObjects.size()),
              std::min(placer->objectCount, static_cast<int>(placer->validPositions.size())));
    // Props with the same name count as one kind, however many of them stand along the road.
    std::set<std::string> kinds;
    for (const auto& prop : placer->spawnedObjects) kinds.insert(prop->name());
    EXPECT_GE(kinds.size(), 4u) << "a mix of big, medium and small props";
}

TEST(PropTemplatesLook, EachPropIsOneObjectInsideTheClearanceThePlacerLeavesBesideTheRoad) {
    engine::core::World world;
    PropTemplates props = PropTemplates::Build(world);
    std::vector<engine::core::Ref<GameObject>> all = props.big;
    all.insert(all.end(), props.medium.begin(), props.medium.end());
    all.insert(all.end(), props.small.begin(), props.small.end());
    ASSERT_EQ(all.size(), 9u);
    std::set<const engine::render::Material*> materials;
    for (const auto& prop : all) {
        EXPECT_EQ(prop->transform().childCount(), 0) << prop->name();
        const auto* filter = prop->GetComponent<engine::render::MeshFilter>();
        const auto* renderer = prop->GetComponent<MeshRenderer>();
        ASSERT_TRUE(filter != nullptr && renderer != nullptr) << prop->name();
        // Compares addresses, so the set stays at one entry only if every prop shares the same
        // material object; equal copies would add entries.
        materials.insert(renderer->sharedMaterial().get());
        EXPECT_TRUE(renderer->castBlobShadow);
        const auto& mesh = *filter->sharedMesh;
        // One colour per vertex: with a single material for all props, the differences in colour
        // have to come from the mesh.
        EXPECT_EQ(mesh.colors().size(), mesh.vertices().size()) << prop->name() << " carries its colours";
        float reach = 0.0f, lowest = 1.0f;
        for (const Vector3& v : mesh.vertices()) {
            // Horizontal distance from the prop's origin, which a turn about the vertical axis
            // doesn't change: a vertex at x 0.3 and z 0.4 reaches 0.5 at any height.
            reach = std::max(reach, std::hypot(v.x, v.z));
            // The search starts at 1, so a mesh floating wholly above that height still reads 1
            // and fails the ground check.
            lowest = std::min(lowest, v.y);
        }
        EXPECT_LE(reach, PropTemplates::PROP_RADIUS) << prop->name();
        EXPECT_NEAR(lowest, 0.0f, 0.05f) << prop->name() << " stands on the ground";
    }
    EXPECT_EQ(materials.size(), 1u) << "all props draw with one material";
}

TEST_F(SceneLookTest, HeadlessTheBodyPartsKeepTheirTemplatesLook) {
    // Draw is not called here, so the world has no renderer while the serpent crawls.
    for (GameObject* part : Crawl(240)) {
        auto* look = part->GetComponent<SegmentLook>();
        ASSERT_NE(look, nullptr);
        EXPECT_FALSE(look->enabled()) << "no renderer, no looks";
        EXPECT_FALSE(part->GetComponent<MeshRenderer>()->propertyBlock().hasColor);
    }
}

TEST_F(SceneLookTest, InADrawnWorldEachBodyPartShowsItsSegmentsKindAndTheArmouredCarryPlates) {
    Draw();
    std::vector<GameObject*> parts = Crawl(900);
    // Makes sure the loop below has enough parts to check, since it would pass on an empty list.
    ASSERT_GE(parts.size(), 8u);
    std::set<SerpentLook::Kind> seen;
    for (GameObject* part : parts) {
        auto* look = part->GetComponent<SegmentLook>();
        ASSERT_TRUE(look->kindKnown()) << part->name();
        seen.insert(look->kind());
        const auto* renderer = part->GetComponent<MeshRenderer>();
        // The colour sits in each renderer's own property block, so parts of different kinds can
        // differ in colour without a material of their own.
        EXPECT_EQ(renderer->propertyBlock().color, SerpentLook::ColorOf(look->kind()));
        EXPECT_TRUE(renderer->castBlobShadow);
        EXPECT_EQ(part->GetComponent<engine::render::MeshFilter>()->sharedMesh, look->look->MeshOf(look->kind()));
        // Counts direct children by name: an armoured segment must carry exactly three plates and
        // every other kind none, which also catches plates left on the wrong part.
        int plates = 0;
        for (engine::core::Transform* child : part->transform().children())
            if (child->gameObject().name() == "Armour Plate") ++plates;
        EXPECT_EQ(plates, look->kind() == SerpentLook::Kind::Armoured ? 3 : 0);
    }
    EXPECT_TRUE(seen.count(SerpentLook::Kind::Head));
    EXPECT_GE(seen.size(), 3u) << "stage 5 mixes kinds";
}

TEST_F(SceneLookTest, AHitFlashesTheSegmentAndTheFlashFades) {
    Draw();
    std::vector<GameObject*> parts = Crawl(420);
    Serpent::Controller::BodyPart* target = nullptr;
    // There is no break, so the last body part in segment order becomes the target; other parts,
    // such as the head, are passed over.
    for (GameObject* part : parts)
        if (part->GetComponent<SegmentLook>()->part == SegmentLook::Part::Body) target = part->GetComponent<Serpent::Controller::BodyPart>();
    ASSERT_NE(target, nullptr);
    const MeshRenderer& renderer = *target->GetComponent<MeshRenderer>();
    // Reads the block anew at each call, so the same lambda serves before, during and after the
    // flash. Only red and green are summed.
    auto glow = [&] { return renderer.propertyBlock().emission.r + renderer.propertyBlock().emission.g; };
    stage.loop.RunFrames(30);
    // The glow before the hit is the baseline, as a segment may have some emission of its own.
    float before = glow();
    target->TakeDamage(Player::Damage::Model::DamageResult(1, engine::math::Color::white(), false));
    stage.loop.RunFrames(2);
    float flash = glow();
    EXPECT_GT(flash, before + 0.3f);
    stage.loop.RunFrames(30);
    // The same limit as for the flash, now from the other side: with a baseline of 0.1 the glow
    // must rise above 0.4 and then drop below 0.4 again.
    EXPECT_LT(glow(), before + 0.3f) << "a quarter of a second later it has faded";
}

TEST_F(SceneLookTest, TheWholeFieldDrawsInAFewBatches) {
    Draw();
    Crawl(600);
    const engine::render::RenderFrame& frame = stage.world.System<engine::render::RenderSystem>().lastFrame();
    EXPECT_GT(frame.instances.size(), 25u) << "ground, road, scenery and the serpent";
    // With at least 26 instances in the frame, one draw call for each would break this limit, so
    // instances have to share batches.
    EXPECT_LE(back.lastDrawCalls(), 24);
    bool road = false, ground = false;
    for (const auto& batch : frame.batches) {
        // Once found, the flag stays true through the remaining batches, so the order of the
        // batches doesn't matter.
        ground = ground || batch.material->name == "Ground";
        road = road || batch.material->name == "Road";
    }
    EXPECT_TRUE(ground);
    EXPECT_TRUE(road);
    EXPECT_FALSE(frame.shadows.empty());
}

}  // namespace
}  // namespace Tarvix::App::Test
