/*
 * Checks the scene queries of the physics system: nearest hit, all hits and overlap with a sphere,
 * with their filters for length, layer and trigger. Each test fills a fresh world with named
 * objects, whose colliders join the physics system just by being added, and tells the results
 * apart by object name. The fixture's ray runs straight down from y = 10, so a hit's distance is
 * 10 minus the height of the surface.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine::core;
using engine::math::Ray;
using engine::math::Vector3;
using engine::physics::BoxCollider;
using engine::physics::CapsuleCollider;
using engine::physics::Collider;
using engine::physics::LayerMask;
using engine::physics::PhysicsWorld;
using engine::physics::QueryTriggerInteraction;
using engine::physics::RaycastHit;
using engine::physics::SphereCollider;

namespace {

class Raycasts : public testing::Test {
protected:
    World world;
    // Taken from world, so it has to be declared after it.
    PhysicsWorld& physics = world.System<PhysicsWorld>();

    // Ground: a thin box under the whole field, its top at y = 0.
    Collider& Ground() {
        GameObject& go = world.CreateGameObject("Ground");
        go.transform().SetPosition({0, -0.5f, 0});
        return go.AddComponent<BoxCollider>(Vector3::zero(), Vector3(100, 1, 100));
    }
    Collider& BallAt(const std::string& name, Vector3 at, float radius = 0.5f, int layer = 0, bool trigger = false) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(at);
        go.SetLayer(layer);
        auto& c = go.AddComponent<SphereCollider>(Vector3::zero(), radius);
        c.isTrigger = trigger;
        return c;
    }
    // Gives an empty string for a hit without a collider, so a failed expectation prints instead
    // of dereferencing null.
    static std::string NameOf(const RaycastHit& h) { return h.collider != nullptr ? h.collider->gameObject().name() : ""; }

    const Ray down{{0, 10, 0}, {0, -1, 0}};
};

// Objects are added lowest first, so the expected order can come only from distance. Their tops
// are at y = 6.5, 3 and 0, giving distances 3.5, 7 and 10; a limit of 8 therefore drops the
// ground.
TEST_F(Raycasts, NearestHitFirstWhateverTheOrderOfJoining) {
    Ground();
    GameObject& post = world.CreateGameObject("Post");
    post.transform().SetPosition({0, 2, 0});
    post.AddComponent<CapsuleCollider>(Vector3::zero(), 0.5f, 2.0f);
    BallAt("High", {0, 6, 0});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(down, hit));
    EXPECT_EQ(NameOf(hit), "High");
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
    EXPECT_EQ(hit.point, Vector3(0, 6.5f, 0));
    EXPECT_EQ(hit.normal, Vector3(0, 1, 0));

    std::vector<RaycastHit> all = physics.RaycastAll(down);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(NameOf(all[0]), "High");
    EXPECT_EQ(NameOf(all[1]), "Post");
    EXPECT_FLOAT_EQ(all[1].distance, 7.0f);
    EXPECT_EQ(NameOf(all[2]), "Ground");
    EXPECT_FLOAT_EQ(all[2].distance, 10.0f);

    // The length limit keeps only what lies within it.
    EXPECT_EQ(physics.RaycastAll(down, 8.0f).size(), 2u);
    ASSERT_TRUE(physics.Raycast(down, hit, 10.0f));
    EXPECT_FALSE(physics.Raycast(Ray({0, 10, 0}, {0, 1, 0})));
}

TEST_F(Raycasts, RayStartingInsideSkipsThatColliderOnly) {
    Ground();
    BallAt("Player", {0, 1, 0}, 1.0f);
    RaycastHit hit;
    // From the player's centre downwards: the player is not hit, the ground below it is.
    ASSERT_TRUE(physics.Raycast(Ray({0, 1, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(NameOf(hit), "Ground");
    // The ball's lowest point touches the ground at y = 0, 1 below its centre.
    EXPECT_FLOAT_EQ(hit.distance, 1.0f);
    // From inside the ground nothing is hit at all.
    EXPECT_FALSE(physics.Raycast(Ray({0, -0.5f, 0}, {0, -1, 0}), hit));
}

// Shield's top is at y = 4, above the ground, so it is the nearest hit whenever the mask lets it
// in. Ground as the answer means the default mask filtered it out.
TEST_F(Raycasts, IgnoreRaycastLayerIsSkippedUnlessTheMaskAsks) {
    Ground();
    BallAt("Shield", {0, 3, 0}, 1.0f, LayerMask::NameToLayer("Ignore Raycast"));
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(down, hit));
    EXPECT_EQ(NameOf(hit), "Ground");
    ASSERT_TRUE(physics.Raycast(down, hit, engine::math::Mathf::Infinity, LayerMask::AllLayers));
    EXPECT_EQ(NameOf(hit), "Shield");
    ASSERT_TRUE(physics.Raycast(down, hit, 100.0f, LayerMask::GetMask("Ignore Raycast")));
    EXPECT_EQ(NameOf(hit), "Shield");
    // A mask of other layers only finds nothing.
    EXPECT_FALSE(physics.Raycast(down, hit, 100.0f, LayerMask::GetMask("Water", "UI")));
    EXPECT_EQ(physics.RaycastAll(down).size(), 1u);
}

struct TriggerRuleCase {
    const char* name;
    bool queriesHitTriggers;
    QueryTriggerInteraction rule;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const TriggerRuleCase& c, std::ostream* os) { *os << c.name; }

// Raycasts already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TriggerRule : public Raycasts, public testing::WithParamInterface<TriggerRuleCase> {};

TEST_P(TriggerRule, DecidesWhetherTriggersAreHit) {
    const TriggerRuleCase& c = GetParam();
    Ground();
    BallAt("Area", {0, 3, 0}, 1.0f, 0, true);
    physics.queriesHitTriggers = c.queriesHitTriggers;
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(down, hit, 100.0f, LayerMask::DefaultRaycastLayers, c.rule));
    EXPECT_EQ(NameOf(hit), c.expected);
}

// The last two rows set the global flag against the explicit rule to show that the rule wins. The
// names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Table, TriggerRule,
                         testing::Values(TriggerRuleCase{"GlobalDefault", true, QueryTriggerInteraction::UseGlobal, "Area"},
                                         TriggerRuleCase{"GlobalOff", false, QueryTriggerInteraction::UseGlobal, "Ground"},
                                         TriggerRuleCase{"Ignore", true, QueryTriggerInteraction::Ignore, "Ground"},
                                         TriggerRuleCase{"Collide", false, QueryTriggerInteraction::Collide, "Area"}),
                         [](const testing::TestParamInfo<TriggerRuleCase>& i) { return std::string(i.param.name); });

TEST_F(Raycasts, SwitchedOffCollidersAreNotHit) {
    Ground();
    Collider& ball = BallAt("Ball", {0, 3, 0});
    RaycastHit hit;
    ball.SetEnabled(false);
    ASSERT_TRUE(physics.Raycast(down, hit));
    EXPECT_EQ(NameOf(hit), "Ground");
    // Switched back on first, so that the next miss can come only from the inactive object.
    ball.SetEnabled(true);
    ball.gameObject().SetActive(false);
    ASSERT_TRUE(physics.Raycast(down, hit));
    EXPECT_EQ(NameOf(hit), "Ground");
    ball.gameObject().SetActive(true);
    ASSERT_TRUE(physics.Raycast(down, hit));
    EXPECT_EQ(NameOf(hit), "Ball");
}

// Both balls are hit at distance 9.5, so distance cannot order them and the order of joining
// decides.
TEST_F(Raycasts, EqualDistancesGoToTheFirstJoined) {
    BallAt("First", {0, 0, 0});
    BallAt("Second", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(down, hit));
    EXPECT_EQ(NameOf(hit), "First");
    auto all = physics.RaycastAll(down);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(NameOf(all[0]), "First");
}

TEST_F(Raycasts, GameLayersByName) {
    LayerMask::SetLayerName(9, "RaycastTestLayer");
    Ground();
    BallAt("Part", {0, 3, 0}, 1.0f, 9);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(down, hit, 100.0f, LayerMask::GetMask("RaycastTestLayer")));
    EXPECT_EQ(NameOf(hit), "Part");
    // The complement leaves out layer 9 alone, so the ray passes Part and reaches the ground on
    // layer 0.
    ASSERT_TRUE(physics.Raycast(down, hit, 100.0f, ~LayerMask::GetMask("RaycastTestLayer")));
    EXPECT_EQ(NameOf(hit), "Ground");
    // Layer names outlive this test's world, so the name is cleared for the tests that follow.
    LayerMask::SetLayerName(9, "");
}

TEST_F(Raycasts, OverlapSphereFindsTouchingColliders) {
    Ground();
    BallAt("Near", {1, 1, 0});
    BallAt("Far", {5, 1, 0});
    BallAt("Area", {0, 1, 1}, 0.5f, 0, true);
    auto names = [&](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        return out;
    };
    // Touching is enough: the ground's top is exactly 1 from the centre. Near and Area come within
    // 0.5, Far only within 4.5. The expected order is that of joining, not distance, and triggers
    // count by default.
    EXPECT_EQ(names(physics.OverlapSphere({0, 1, 0}, 1.0f)), (std::vector<std::string>{"Ground", "Near", "Area"}));
    EXPECT_EQ(names(physics.OverlapSphere({0, 1, 0}, 1.0f, LayerMask::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Ground", "Near"}));
    EXPECT_TRUE(physics.OverlapSphere({0, 1, 0}, -1.0f).empty());
}

}  // namespace
