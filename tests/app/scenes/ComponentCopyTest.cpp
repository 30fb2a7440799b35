/*
 * Checks that copies of templates hold their own handles, for the game's components outside combat
 * together with the engine's. Rows wire a component on a root object and state how many handles
 * should point within the template and how many should point out of it. The engine's and the
 * game's rows are joined into one list, which feeds both the parameterised copy check and a
 * coverage test. The coverage test runs a world with a shielded serpent and requires a row for
 * each component type found in it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "app/scenes/SegmentLook.h"
#include "kestrune/Health/View/HealthView.h"
#include "kestrune/PathGenerator/Controller/PathGeneratorController.h"
#include "kestrune/PathGenerator/Controller/ScreenBounds.h"
#include "kestrune/SFX/Components/SoundButton.h"
#include "kestrune/SFX/Components/SoundParticleSystem.h"
#include "kestrune/SFX/Controller/AudioManager.h"
#include "kestrune/SFX/Controller/AudioSettingsScreen.h"
#include "kestrune/Shield/Controller/ShieldController.h"
#include "kestrune/UI/DamageText/DamageText.h"
#include "kestrune/UI/DamageText/Utilities/DamageTextPooling.h"
#include "kestrune/UI/FloatingText/CanvasFollower.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "kestrune/UI/SliderBar/SliderView.h"
#include "tarvix/AssetSpawner/AssetGenerator.h"
#include "tarvix/Cameras/Controller/CameraManager.h"
#include "tarvix/Experience/Model/GameplayExperienceManager.h"
#include "tarvix/Experience/View/ExperienceView.h"
#include "tarvix/Path/MeshGenerator.h"
#include "tarvix/Path/SingletonPathHolder.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/MovementController.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tarvix/Serpent/Controller/SerpentController.h"
#include "tarvix/Serpent/View/BodypartView.h"
#include "tarvix/Serpent/View/SerpentHeadView.h"
#include "tarvix/UI/FollowerAssets.h"
#include "tarvix/UI/FollowerPool.h"
#include "tests/app/scenes/CopyTables.h"
#include "tests/engine/core/EngineCopyCases.h"
#include "tests/support/SerpentSceneFixture.h"

namespace Tarvix::App::Test {
namespace {

using engine::core::GameObject;
using engine::core::Ref;
using engine::core::test::Case;
using engine::core::test::CopyCase;
using engine::core::test::NotCopied;
using engine::core::test::Plain;
using engine::core::test::TemplateChild;
using Kestrune::PathGenerator::Controller::PathGeneratorController;

// A road as a template would hold it: the curve and its generator on the root, the markers as children.
PathGeneratorController& Road(GameObject& root) {
    // Sets seven handles, all inside the template: the folder, the start and end points, the two
    // bounds and the two waypoints. Rows that build on this road add their own handles to that 7.
    root.AddComponent<engine::path::PathCreator>();
    auto& road = root.AddComponent<PathGeneratorController>();
    road.PathFolder = Ref(TemplateChild(root, "PathFolder"));
    road.StartPoint = Ref(TemplateChild(root, "StartPoint"));
    road.EndPoint = Ref(TemplateChild(root, "EndPoint"));
    road.Minbound = Ref(TemplateChild(root, "MinBound"));
    road.Maxbound = Ref(TemplateChild(root, "MaxBound"));
    // The waypoints are children of the folder, so PathFolder has to be set before this line
    // dereferences it.
    road.PathPoints = {Ref(TemplateChild(*road.PathFolder, "Waypoint 1")), Ref(TemplateChild(*road.PathFolder, "Waypoint 2"))};
    return road;
}

// The scene's road outside the template, with its path holder, for the parts that ride it.
engine::path::PathCreator& OutsideRoad(GameObject& outside) {
    auto& path = outside.AddComponent<engine::path::PathCreator>();
    // The holder belongs to the outside object, so a component on the template that takes its road
    // from here ends up with a handle pointing out of the template.
    outside.AddComponent<Path::SingletonPathHolder>().pathComponent = Ref(path);
    return path;
}

// Works for any view type with an animator member. The Animator sits on the same root, so the one
// handle is an inside one.
template <typename View>
CopyCase AnimatedView() {
    return Case<View>(
        [](GameObject& root, GameObject&) {
            auto& animator = root.AddComponent<engine::animation::Animator>();
            root.AddComponent<View>().animator = Ref(animator);
        },
        1);
}

}  // namespace

// Every component type of the game beyond the engine's, wired into its template as the scenes wire it.
std::vector<CopyCase> GameCopyCases() {
    namespace KUI = Kestrune::UI;
    // The first number after a lambda is the count of handles into the template and the second the
    // count of handles to the outside object; one left off goes with nothing wired by hand on that
    // side. Handles are counted one by one, so two fields set to the same object make 2.
    return {
        Case<PathGeneratorController>([](GameObject& root, GameObject&) { Road(root); }, 7),
        Case<Kestrune::PathGenerator::Controller::ScreenBounds>(
            [](GameObject& root, GameObject&) {
                auto& bounds = root.AddComponent<Kestrune::PathGenerator::Controller::ScreenBounds>();
                bounds.MinBound = Ref(TemplateChild(root, "MinBound"));
                bounds.MaxBound = Ref(TemplateChild(root, "MaxBound"));
                bounds.MinScreenLimit = Ref(TemplateChild(root, "MinScreenLimit"));
                bounds.MaxScreenLimit = Ref(TemplateChild(root, "MaxScreenLimit"));
            },
            4),
        Case<KUI::DamageText::DamageText>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<engine::ui::RectTransform>();
                auto& damage = root.AddComponent<KUI::DamageText::DamageText>();
                // The last argument asks for a child that has a RectTransform, as interface parts
                // need. The lookup two lines down dereferences the result without a check and
                // relies on it.
                GameObject& label = TemplateChild(root, "Text", true);
                damage.text = Ref(label.AddComponent<engine::ui::Text>());
                damage.textTransform = Ref(*label.GetComponent<engine::ui::RectTransform>());
            },
            2),
        Case<KUI::DamageText::Utilities::DamageTextPooling>(
            [](GameObject& root, GameObject& outside) {
                auto& pooling = root.AddComponent<KUI::DamageText::Utilities::DamageTextPooling>();
                pooling.poolSize = 1;
                // Both templates are the same outside object and still count as two outside
                // handles. The pool size of 1 keeps the number of texts made for the row small.
                pooling.damageTextTemplate = Ref(outside);
                pooling.criticalDamageTextTemplate = Ref(outside);
            },
            0, 2),
        Case<KUI::FloatingText::CanvasFollower>(
            [](GameObject& root, GameObject& outside) {
                root.AddComponent<engine::ui::RectTransform>();
                // The target is the outside handle. The inside one is not set here, so it is one
                // the component takes for itself.
                root.AddComponent<KUI::FloatingText::CanvasFollower>().SetTarget(&outside.transform());
            },
            1, 1),
        Case<KUI::Resource::View::ResourceView>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<KUI::Resource::View::ResourceView>().resourceText =
                    Ref(TemplateChild(root, "Counter", true).AddComponent<engine::ui::Text>());
            },
            1),
        Case<KUI::SliderBar::SliderView>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<KUI::SliderBar::SliderView>().slider =
                    Ref(TemplateChild(root, "Bar", true).AddComponent<engine::ui::Slider>());
            },
            1),
        Plain<Kestrune::Shield::Controller::ShieldController>(),
        Case<Kestrune::Health::View::HealthView>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<Kestrune::Health::View::HealthView>().healthText =
                    Ref(TemplateChild(root, "Health", true).AddComponent<engine::ui::Text>());
            },
            1),
        Case<Path::MeshGenerator>(
            [](GameObject& root, GameObject&) {
                PathGeneratorController& road = Road(root);
                // The holder is made first because two handles need it: pathMeshHolder points to
                // the object and meshRenderer to the renderer added to it. With pathGenerator and
                // pathComponent that makes the 4 added to the road's 7.
                GameObject& holder = TemplateChild(root, "Path Mesh Holder");
                auto& mesh = TemplateChild(root, "Road Dressing").AddComponent<Path::MeshGenerator>();
                mesh.pathGenerator = Ref(road);
                mesh.pathComponent = Ref(*root.GetComponent<engine::path::PathCreator>());
                mesh.pathMeshHolder = Ref(holder);
                mesh.meshRenderer = Ref(holder.AddComponent<engine::render::MeshRenderer>());
            },
            7 + 4),
        Case<Path::SingletonPathHolder>(
            [](GameObject& root, GameObject&) {
                auto& path = root.AddComponent<engine::path::PathCreator>();
                root.AddComponent<Path::SingletonPathHolder>().pathComponent = Ref(path);
            },
            1),
        Case<UI::FollowerAssets>(
            [](GameObject& root, GameObject& outside) {
                // The pool is on the root before the assets component, and no line assigns it. The
                // one inside handle expected is therefore found by the component, while the two
                // templates point outside.
                root.AddComponent<UI::FollowerPool>().poolSize = 1;
                auto& assets = root.AddComponent<UI::FollowerAssets>();
                assets.healthFollowerTemplate = Ref(outside);
                assets.shieldFollowerTemplate = Ref(outside);
            },
            1, 2),
        Case<UI::FollowerPool>(
            [](GameObject& root, GameObject& outside) {
                auto& pool = root.AddComponent<UI::FollowerPool>();
                pool.poolSize = 1;
                // A handle held in a list counts like one held in a field, so this single entry is
                // the one outside handle.
                pool.followerTemplates = {Ref(outside)};
            },
            0, 1),
        Case<AssetGenerator>(
            [](GameObject& root, GameObject& outside) {
                // The count of 7 + 4 is the road's seven handles plus the generator, the path and
                // the two screen limits. The player and the one entry of bigObj point outside and
                // make the 2.
                PathGeneratorController& road = Road(root);
                auto& props = TemplateChild(root, "Road Dressing").AddComponent<AssetGenerator>();
                props.pathGenerator = Ref(road);
                props.pathComponent = Ref(*root.GetComponent<engine::path::PathCreator>());
                props.minBound = Ref(TemplateChild(root, "MinScreenLimit"));
                props.maxBound = Ref(TemplateChild(root, "MaxScreenLimit"));
                props.player = Ref(outside);
                props.bigObj = {Ref(outside)};
            },
            7 + 4, 2),
        Case<Serpent::Controller::BodyPart>(
            [](GameObject& root, GameObject& outside) {
                OutsideRoad(outside);
                root.AddComponent<Serpent::Controller::MovementController>();
                root.AddComponent<engine::physics::SphereCollider>();
                root.AddComponent<Serpent::View::BodypartView>();
                // Added after the three components that its accessors look up on the same object;
                // those three lookups make up the 3.
                auto& part = root.AddComponent<Serpent::Controller::BodyPart>();
                // Looked up on the template itself, so the template's own handles are set.
                part.movementController();
                part.collider();
                part.view();
            },
            3),
        Case<Serpent::Controller::MovementController>(
            [](GameObject& root, GameObject& outside) {
                // The helper builds the road and its holder on the outside object and returns the
                // road, so the only handle counted leaves the template.
                root.AddComponent<Serpent::Controller::MovementController>().pathComponent = Ref(OutsideRoad(outside));
            },
            0, 1),
        Plain<Serpent::Controller::SerpentController>(),
        Plain<SegmentLook>(),
        AnimatedView<Serpent::View::SerpentHeadView>(),
        AnimatedView<Serpent::View::BodypartView>(),
        NotCopied<Kestrune::SFX::Controller::AudioManager>(
            [](GameObject& root, GameObject&) { root.AddComponent<Kestrune::SFX::Controller::AudioManager>(); }),
        Case<Kestrune::SFX::Controller::AudioSettingsScreen>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<engine::ui::RectTransform>();
                auto& screen = root.AddComponent<Kestrune::SFX::Controller::AudioSettingsScreen>();
                // The slider is set before the config goes into the list, because the braces store
                // a copy and a later change to this local would not reach the screen. The handle
                // counted lies inside a struct inside a list.
                Kestrune::SFX::Model::VolumeConfig music;
                music.slider = Ref(TemplateChild(root, "Music", true).AddComponent<engine::ui::Slider>());
                screen.volumeSettings = {music};
            },
            1),
        Case<Kestrune::SFX::Components::SoundButton>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<engine::ui::RectTransform>();
                auto& button = root.AddComponent<engine::ui::Button>();
                root.AddComponent<Kestrune::SFX::Components::SoundButton>().button = Ref(button);
            },
            1),
        Case<Kestrune::SFX::Components::SoundParticleSystem>(
            [](GameObject& root, GameObject&) {
                // The particle system is there for the sound component to work beside. No handle
                // is wired by hand, so the row gives no counts.
                root.AddComponent<engine::particles::ParticleSystem>();
                root.AddComponent<Kestrune::SFX::Components::SoundParticleSystem>();
            }),
        Case<Cameras::Controller::CameraManager>(
            [](GameObject& root, GameObject&) {
                auto& camera = root.AddComponent<engine::render::Camera>();
                auto& cameras = root.AddComponent<Cameras::Controller::CameraManager>();
                cameras.mainCamera = Ref(camera);
                // These two handles point to transforms of child objects and not to the objects
                // themselves. Together with the camera on the root they make 3.
                cameras.gameplayCamera = Ref(TemplateChild(root, "Gameplay Framing").transform());
                cameras.menuCamera = Ref(TemplateChild(root, "Menu Framing").transform());
            },
            3),
        NotCopied<Experience::Model::GameplayExperienceManager>([](GameObject& root, GameObject&) {
            // A type that is not expected to be copied still needs a row, since the coverage test
            // looks up each type it finds by the row's type and makes no exception for such
            // components.
            root.AddComponent<Experience::Model::GameplayExperienceManager>();
        }),
        Case<Experience::View::ExperienceView>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<engine::ui::RectTransform>();
                auto& view = root.AddComponent<Experience::View::ExperienceView>();
                // The bar, the label and the star hang under this container and not directly under
                // the root, so the row also covers handles to objects two levels down. The
                // container's RectTransform is the fourth handle.
                GameObject& container = TemplateChild(root, "Experience Bar", true);
                view.experienceBarContainer = Ref(*container.GetComponent<engine::ui::RectTransform>());
                view.experienceBar = Ref(TemplateChild(container, "Bar", true).AddComponent<engine::ui::Slider>());
                view.levelText = Ref(TemplateChild(container, "Level", true).AddComponent<engine::ui::Text>());
                view.star = Ref(TemplateChild(container, "Star", true));
            },
            4),
    };
}

namespace {

std::vector<CopyCase> EveryCopyCase() {
    // The engine's rows come first and the game's are moved in after them. Moving is fine here, as
    // the list looped over is a temporary that lives until the loop ends and is used nowhere else.
    std::vector<CopyCase> cases = engine::core::test::EngineCopyCases();
    for (CopyCase& c : GameCopyCases()) cases.push_back(std::move(c));
    return cases;
}

class ComponentCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(ComponentCopy, HoldsItsOwnHandles) { engine::core::test::ExpectCopyHoldsItsOwnHandles(GetParam()); }

// Each row becomes a test of its own, named by CopyCaseName. The names must differ from one
// another, as the framework rejects duplicates within a suite.
INSTANTIATE_TEST_SUITE_P(EveryComponent, ComponentCopy, testing::ValuesIn(EveryCopyCase()), CopyCaseName);

// The game's worlds as they run, with a serpent on the road, its bars and texts out: every component type
// they hold must have its row above.
TEST(ComponentCopyTable, CoversEveryComponentTheGameBuilds) {
    SerpentSceneFixture f;
    // Shielded segments add their shield controllers and bars.
    f.config->BaseSegmentConfig = f.kinds.shield;
    // With the list per stage empty, the base config set above is the one left for the segments to
    // use. All of these settings are made before Spawn, which builds the serpent from them.
    f.config->SegmentConfigsPerStage.clear();
    f.config->NumberOfSegments = 3;
    f.config->MinSpeed = 4.0f;
    f.config->MaxSpeed = 4.0f;
    f.Spawn(1);
    ASSERT_TRUE(f.RunUntilAllOnRoad());
    // A hit on one body part brings out the damage text, so that its components are in the world
    // too. The pointer that Hit returns is a temporary, which lives until the end of this
    // statement and so outlasts the call.
    f.Destroyable().front()->BodyParts().front()->GetComponent<Serpent::Controller::BodyPart>()->TakeDamage(
        *SerpentSceneFixture::Hit(1, true));
    f.Step();
    std::set<std::type_index> listed;
    // Uses the joined list and not the game's rows alone, because the world also holds engine
    // components and the check below filters nothing out by name.
    for (const CopyCase& c : EveryCopyCase()) listed.insert(c.type);
    std::map<std::type_index, std::string> found = engine::core::test::ComponentTypesIn(f.world);
    // Guards against an empty or nearly empty world, in which the loop below would pass without
    // having checked much. At least 11 types have to be found.
    EXPECT_GT(found.size(), 10u);
    for (const auto& [type, name] : found) EXPECT_EQ(listed.count(type), 1u) << name << " has no row in the copy table";
}

}  // namespace
}  // namespace Tarvix::App::Test
