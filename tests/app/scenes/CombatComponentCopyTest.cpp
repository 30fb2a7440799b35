/*
 * Checks that a copy of a wired template gives the combat's components handles of their own. A
 * table pairs each component type with a lambda that wires it and with the number of handles
 * expected inside the template and outside it. A parameterised test runs the shared copy check on
 * the rows. A second test plays a fight and compares the component types it finds with the types
 * in the table, so a combat component that appears there without a row makes it fail.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "app/scenes/AutoAim.h"
#include "engine/animation/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "kestrune/Particle/ParticlesPool.h"
#include "kestrune/Projectile/ProjectileController.h"
#include "kestrune/Projectile/Utilities/ProjectilePool.h"
#include "tarvix/Effects/Controller/DamageAreaController.h"
#include "tarvix/Effects/Controller/DamageOnTargetController.h"
#include "tarvix/Effects/Controller/DamagePathFollower.h"
#include "tarvix/Effects/Controller/DamageProjectile.h"
#include "tarvix/Effects/Utilities/EffectsPool.h"
#include "tarvix/Path/SingletonPathHolder.h"
#include "tarvix/Player/Attributes/Model/PlayerAttributes.h"
#include "tarvix/Player/Attributes/Model/TemporaryAttributes.h"
#include "tarvix/Player/Controller/PlayerController.h"
#include "tarvix/Player/Controller/SkillController.h"
#include "tarvix/Player/View/LineView.h"
#include "tarvix/Player/View/PlayerView.h"
#include "tarvix/Serpent/Controller/MovementController.h"
#include "tests/app/scenes/CopyTables.h"
#include "tests/engine/core/EngineCopyCases.h"
#include "tests/support/CombatSceneFixture.h"

namespace Tarvix::App::Test {
namespace {

using engine::core::GameObject;
using engine::core::Ref;
using engine::core::test::Case;
using engine::core::test::CopyCase;
using engine::core::test::Plain;
using engine::core::test::TemplateChild;

}  // namespace

// The combat's components, wired on a template as the effect templates and the player object wire them.
std::vector<CopyCase> CombatCopyCases() {
    // The numbers after a lambda count handles: first those that point into the template, then
    // those that point at the outside object. So 0, 1 fits a single hitEffectVFX set to outside,
    // and a lone 2 fits two handles kept within the template. A row that gives no numbers wires no
    // handle by hand. Whoever changes the wiring must change the count with it.
    return {
        Case<Effects::Controller::DamageAreaController>([](GameObject& root, GameObject&) {
            root.AddComponent<engine::physics::SphereCollider>().isTrigger = true;
            root.AddComponent<Effects::Controller::DamageAreaController>();
        }),
        Case<Effects::Controller::DamageOnTargetController>(
            [](GameObject& root, GameObject& outside) {
                root.AddComponent<Effects::Controller::DamageOnTargetController>().hitEffectVFX = Ref(outside);
            },
            0, 1),
        Case<Effects::Controller::DamagePathFollower>(
            [](GameObject& root, GameObject& outside) {
                // Nothing on the root is wired by hand, so the one inside and one outside handle
                // expected here are those the components take for themselves. The road and its
                // holder are therefore in place before the components that ride it.
                auto& road = outside.AddComponent<engine::path::PathCreator>();
                outside.AddComponent<Path::SingletonPathHolder>().pathComponent = Ref(road);
                root.AddComponent<engine::physics::SphereCollider>().isTrigger = true;
                root.AddComponent<Serpent::Controller::MovementController>();
                root.AddComponent<Effects::Controller::DamagePathFollower>();
            },
            1, 1),
        Case<Effects::Controller::DamageProjectile>(
            [](GameObject& root, GameObject& outside) {
                root.AddComponent<engine::physics::SphereCollider>().isTrigger = true;
                // The config is a plain shared object and not part of the scene, so it adds
                // nothing to the counts; only hitEffectVFX does.
                root.AddComponent<Kestrune::Projectile::ProjectileController>(
                    std::make_shared<Kestrune::Projectile::Model::ProjectileConfig>());
                root.AddComponent<Effects::Controller::DamageProjectile>().hitEffectVFX = Ref(outside);
            },
            0, 1),
        Case<Kestrune::Projectile::ProjectileController>([](GameObject& root, GameObject&) {
            root.AddComponent<engine::physics::SphereCollider>().isTrigger = true;
            root.AddComponent<Kestrune::Projectile::ProjectileController>(std::make_shared<Kestrune::Projectile::Model::ProjectileConfig>());
        }),
        Plain<Effects::Utilities::EffectsPool>(),
        Plain<Kestrune::Particle::ParticlesPool>(),
        Plain<Kestrune::Projectile::Utilities::ProjectilePool>(),
        Plain<Player::Attributes::Model::PlayerAttributes>(),
        Plain<Player::Attributes::Model::TemporaryAttributes>(),
        Case<Player::Controller::SkillController>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<Player::Controller::SkillController>().skillSpawnPosition = Ref(TemplateChild(root, "Skill Spawn"));
            },
            1),
        Case<Player::View::PlayerView>(
            [](GameObject& root, GameObject&) {
                auto& animator = root.AddComponent<engine::animation::Animator>();
                auto& view = root.AddComponent<Player::View::PlayerView>();
                view.animator = Ref(animator);
                view.aimingTrajectory = Ref(TemplateChild(root, "Aim"));
            },
            2),
        Case<Player::Controller::PlayerController>(
            [](GameObject& root, GameObject&) {
                // The view's own animator and aimingTrajectory stay unset here, so the 2 comes
                // from the controller's two handles alone. Wiring the view as well would raise it
                // to 4.
                auto& skills = root.AddComponent<Player::Controller::SkillController>();
                auto& view = root.AddComponent<Player::View::PlayerView>();
                auto& controller = root.AddComponent<Player::Controller::PlayerController>();
                controller.skillController = Ref(skills);
                controller.playerView = Ref(view);
            },
            2),
        Case<Player::View::LineView>(
            [](GameObject& root, GameObject&) {
                // The renderer goes on first, and no handle is set by hand: the single one
                // expected is the one LineView gets for itself.
                root.AddComponent<engine::render::LineRenderer>();
                root.AddComponent<Player::View::LineView>();
            },
            1),
        Plain<engine::render::LineRenderer>(),
        Plain<AutoAim>(),
    };
}

namespace {

class CombatComponentCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(CombatComponentCopy, HoldsItsOwnHandles) { engine::core::test::ExpectCopyHoldsItsOwnHandles(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EveryCombatComponent, CombatComponentCopy, testing::ValuesIn(CombatCopyCases()), CopyCaseName);

// The combat world as it fights: every component type of the combat's own folders has its row above.
TEST(CombatComponentCopyTable, CoversEveryCombatComponentTheGameBuilds) {
    CombatSceneFixture f;
    // The serpent gives the skills something to hit, and six seconds with all the content's skills
    // let pools, projectiles and effects come into the world before its types are collected.
    f.SpawnBase(1, 4, 500, 4.0f);
    f.StartWithSkills(1, f.content.skills.skills, 0);
    f.RunSeconds(6.0f);
    std::set<std::type_index> listed;
    for (const CopyCase& c : CombatCopyCases()) listed.insert(c.type);
    // Matched as prefixes, since rfind from position 0 can only find a match at the start: a name
    // such as Tarvix::Player::View::LineView passes by its first entry. The serpent's and the
    // engine's other types are left out. No entry is a prefix of another, so a type is counted
    // once.
    const char* owned[] = {"Tarvix::Player::", "Tarvix::Effects::", "Kestrune::Projectile::", "Kestrune::Particle::",
                           "Tarvix::App::AutoAim", "engine::render::LineRenderer"};
    int found = 0;
    for (const auto& [type, name] : engine::core::test::ComponentTypesIn(f.world))
        for (const char* prefix : owned)
            if (name.rfind(prefix, 0) == 0) {
                ++found;
                EXPECT_EQ(listed.count(type), 1u) << name << " has no row in the copy table";
            }
    // Keeps the loop from passing on nothing, as it would if no name matched a prefix. The table
    // has 16 rows, so at most one listed type may be missing from the fight.
    EXPECT_GE(found, 15);
}

}  // namespace
}  // namespace Tarvix::App::Test
