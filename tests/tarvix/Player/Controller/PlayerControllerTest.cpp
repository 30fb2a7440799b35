/*
 * Runs the player controller in a small simulated world and checks its facing, animation triggers
 * and aim line. A touch goes from a world point to a screen point, through OnTouch into the
 * model's LastPosition, and turns the player on a later step. Skill uses are simulated by invoking
 * the skill controller's event directly, so no cooldown is involved. The fixture leaves the player
 * on the menu, where touches are ignored, so the gameplay tests call SetPlayerGameplay first.
 * Triggers are read between the call that sets them and the step that consumes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "tarvix/Player/Controller/PlayerController.h"
#include "tarvix/Player/Controller/SkillController.h"
#include "tarvix/Player/Skill/Model/SkillAtPlayerLocation.h"
#include "tarvix/Player/Skill/Model/SkillProjectile.h"
#include "tarvix/Player/View/LineView.h"
#include "tarvix/Player/View/PlayerView.h"

namespace Tarvix::Player::Controller::Test {
namespace {

using engine::core::GameObject;
using engine::math::Quaternion;
using engine::math::Vector3;
using View::PlayerView;

// A trigger and the state it leads to share one name, so the tests can compare the current state's
// name with the trigger constants. Attack and skill both name idle as the state to go on to.
std::shared_ptr<const engine::animation::AnimatorController> Animation() {
    auto a = std::make_shared<engine::animation::AnimatorController>();
    a->AddState({PlayerView::TRIGGER_IDLE, 1.0f, true, ""});
    a->AddState({PlayerView::TRIGGER_ATTACK, 0.5f, false, PlayerView::TRIGGER_IDLE});
    a->AddState({PlayerView::TRIGGER_SKILL, 0.5f, false, PlayerView::TRIGGER_IDLE});
    a->AddState({PlayerView::TRIGGER_DIE, 1.0f, false, ""});
    for (const std::string& t : {PlayerView::TRIGGER_IDLE, PlayerView::TRIGGER_ATTACK, PlayerView::TRIGGER_SKILL, PlayerView::TRIGGER_DIE})
        a->AddTransition(t, t);
    return a;
}

class PlayerControllerTest : public testing::Test {
protected:
    engine::core::World world;
    // Holds on to the world, so it must be declared after it: members are built in the order of
    // declaration.
    engine::core::FrameLoop loop{world};
    engine::render::Camera* camera = nullptr;
    GameObject* player = nullptr;
    GameObject* aim = nullptr;
    engine::animation::Animator* animator = nullptr;
    PlayerController* controller = nullptr;
    SkillController* skills = nullptr;
    View::LineView* line = nullptr;

    void SetUp() override {
        auto& cameraObject = world.CreateGameObject("Main Camera");
        cameraObject.SetTag(engine::render::Camera::MAIN_CAMERA_TAG);
        // Looks straight down from 20 units up, so a ray through a screen point runs vertically
        // and keeps the x and z of the world point that was touched.
        cameraObject.transform().SetPositionAndRotation({0.0f, 20.0f, 0.0f}, Quaternion::Euler(90.0f, 0.0f, 0.0f));
        camera = &cameraObject.AddComponent<engine::render::Camera>();
        camera->orthographicSize = 10.0f;
        auto& ground = world.CreateGameObject("Ground");
        // Half of the 0.2 thickness above -0.1 puts the top face at y = 0. The box reaches 5 units
        // from the centre along x and z, and touches beyond that hit nothing.
        ground.transform().SetPosition({0.0f, -0.1f, 0.0f});
        ground.AddComponent<engine::physics::BoxCollider>().size = {10.0f, 0.2f, 10.0f};

        player = &world.CreateGameObject("Player");
        // Kept inactive until the components are attached and the view knows its aim object, so
        // nothing wakes up half wired.
        player->SetActive(false);
        animator = &player->AddComponent<engine::animation::Animator>(Animation());
        skills = &player->AddComponent<SkillController>();
        aim = &world.CreateGameObject("Aim");
        aim->transform().SetParent(&player->transform(), false);
        aim->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        aim->AddComponent<engine::render::LineRenderer>();
        line = &aim->AddComponent<View::LineView>();
        auto& view = player->AddComponent<PlayerView>();
        view.aimingTrajectory = engine::core::Ref(aim);
        controller = &player->AddComponent<PlayerController>();
        player->SetActive(true);
        // One step lets the components start before a test begins.
        loop.Step();
    }

    // Hands over just the screen position, so the controller has to find the world point by
    // itself. Whatever its ray meets first counts, which need not be the point passed in here.
    void Touch(Vector3 worldPoint) {
        Vector3 screen = camera->WorldToScreenPoint(worldPoint);
        controller->OnTouch({screen.x, screen.y});
    }
    float Yaw() const { return player->transform().eulerAngles().y; }
};

TEST_F(PlayerControllerTest, OnTheMenuTouchesAreIgnoredAndTheAimIsHidden) {
    EXPECT_TRUE(controller->model().IsOnMenu);
    EXPECT_FALSE(aim->activeSelf());
    Touch({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(controller->model().LastPosition, Vector3::zero());
    // The turn to the camera is checked after 0.6 s, whereas the turn to a touched point is
    // checked after a single step.
    loop.RunSeconds(0.6f);
    EXPECT_NEAR(player->transform().localEulerAngles().y, 180.0f, 0.01f) << "turned to the camera";
}

TEST_F(PlayerControllerTest, ATouchOnTheGroundTurnsItAboutTheVerticalOnly) {
    controller->SetPlayerGameplay();
    EXPECT_TRUE(aim->activeSelf());
    Touch({3.0f, 0.0f, 0.0f});
    EXPECT_NEAR(controller->model().LastPosition.x, 3.0f, 1e-3f);
    // The look-at point takes the player's own height. With the height of the touched ground the
    // player could tilt, which the check of the x angle below rules out.
    EXPECT_EQ(controller->model().LookAtPosition().y, player->transform().position().y);
    loop.Step();
    // Yaw 0 faces +z, so a point straight along +x gives 90 degrees.
    EXPECT_NEAR(Yaw(), 90.0f, 0.01f);
    EXPECT_NEAR(player->transform().eulerAngles().x, 0.0f, 0.01f);
    loop.RunSeconds(1.0f);
    EXPECT_NEAR(Yaw(), 90.0f, 0.01f) << "it keeps facing the touched point";
}

TEST_F(PlayerControllerTest, ATouchOnTheSkyLeavesTheFacingAsItWas) {
    controller->SetPlayerGameplay();
    Touch({3.0f, 0.0f, 0.0f});
    loop.Step();
    // Both coordinates lie outside the 5 unit reach of the ground. Had the touch counted, the yaw
    // would have become 225 degrees.
    Touch({-9.0f, 0.0f, -9.0f});  // beyond the ground
    loop.Step();
    EXPECT_NEAR(Yaw(), 90.0f, 0.01f);
}

TEST_F(PlayerControllerTest, ATouchPassesThroughIgnoreRaycastObjects) {
    controller->SetPlayerGameplay();
    auto& screenBlocker = world.CreateGameObject("Blocker");
    screenBlocker.SetLayer(engine::physics::LayerMask::IGNORE_RAYCAST_LAYER);
    // Hangs right above the touched point: the vertical ray would meet the sphere's top at y = 6
    // before the ground at y = 0.
    screenBlocker.transform().SetPosition({0.0f, 5.0f, 3.0f});
    screenBlocker.AddComponent<engine::physics::SphereCollider>(Vector3::zero(), 1.0f);
    Touch({0.0f, 0.0f, 3.0f});
    EXPECT_NEAR(controller->model().LastPosition.y, 0.0f, 1e-3f) << "the ground behind it";
    EXPECT_NEAR(controller->model().LastPosition.z, 3.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, AProjectileUsePlaysTheAttackWhichASecondCannotRestart) {
    controller->SetPlayerGameplay();
    Skill::Model::SkillProjectile projectile;
    SkillAtPlayerLocation area;
    skills->OnSkillUsed.Invoke(projectile);
    EXPECT_TRUE(animator->IsTriggerSet(PlayerView::TRIGGER_ATTACK));
    // Consumes the trigger. Without this step the later check for an unset trigger could not tell
    // a refusal from a leftover.
    loop.Step();
    ASSERT_EQ(animator->GetCurrentAnimatorStateInfo().name, PlayerView::TRIGGER_ATTACK);
    skills->OnSkillUsed.Invoke(projectile);
    EXPECT_FALSE(animator->IsTriggerSet(PlayerView::TRIGGER_ATTACK)) << "refused while the attack plays";
    // The kind of skill picks the trigger: a projectile asks for the attack, a skill at the
    // player's location for the skill animation. The refusal covers a repeat of the attack, not a
    // change between the two.
    skills->OnSkillUsed.Invoke(area);
    EXPECT_TRUE(animator->IsTriggerSet(PlayerView::TRIGGER_SKILL)) << "a skill may follow an attack";
    loop.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, PlayerView::TRIGGER_SKILL);
    skills->OnSkillUsed.Invoke(projectile);
    EXPECT_TRUE(animator->IsTriggerSet(PlayerView::TRIGGER_ATTACK)) << "and an attack a skill";
}

TEST_F(PlayerControllerTest, DeadItIgnoresTouchesAndSkillsAndFacesTheCamera) {
    // Leaves the menu first, so that the ignored touch below is due to death and not to the menu.
    controller->SetPlayerGameplay();
    controller->SetPlayerDead();
    EXPECT_TRUE(controller->model().IsDead);
    EXPECT_FALSE(aim->activeSelf());
    EXPECT_TRUE(animator->IsTriggerSet(PlayerView::TRIGGER_DIE));
    loop.Step();
    Touch({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(controller->model().LastPosition, Vector3::zero());
    Skill::Model::SkillProjectile projectile;
    skills->OnSkillUsed.Invoke(projectile);
    EXPECT_FALSE(animator->IsTriggerSet(PlayerView::TRIGGER_ATTACK));
    loop.RunSeconds(0.6f);
    EXPECT_NEAR(player->transform().localEulerAngles().y, 180.0f, 0.01f);
}

TEST_F(PlayerControllerTest, TheAimLineRunsFortyUnitsOrToTheFirstSolidAhead) {
    controller->SetPlayerGameplay();
    // Turns the player to +z, which puts the line's length directly into the z coordinate of its
    // end point.
    Touch({0.0f, 0.0f, 3.0f});
    loop.Step();
    auto* renderer = aim->GetComponent<engine::render::LineRenderer>();
    EXPECT_EQ(renderer->GetPosition(0), Vector3(0.0f, 0.04f, 0.0f));
    EXPECT_EQ(renderer->GetPosition(1), Vector3(0.0f, 0.04f, 40.0f));
    auto& body = world.CreateGameObject("Body");
    // The nearest point of the sphere is at z = 6 - 0.5 = 5.5, met at height 0.5, where the aim
    // object sits. A ray at the drawn height of 0.04 would meet the sphere further on, at about z
    // = 5.8, so the search and the drawing use different heights.
    body.transform().SetPosition({0.0f, 0.5f, 6.0f});
    body.AddComponent<engine::physics::SphereCollider>(Vector3::zero(), 0.5f);
    auto& trigger = world.CreateGameObject("Trigger");
    // Nearer than the body: if triggers counted, the line would end at z = 2.5.
    trigger.transform().SetPosition({0.0f, 0.5f, 3.0f});
    trigger.AddComponent<engine::physics::SphereCollider>(Vector3::zero(), 0.5f).isTrigger = true;
    loop.Step();
    EXPECT_NEAR(renderer->GetPosition(1).z, 5.5f, 1e-3f) << "triggers are ignored";
    EXPECT_NEAR(line->TargetPosition().z, 5.5f, 1e-3f);
}

}  // namespace
}  // namespace Tarvix::Player::Controller::Test
