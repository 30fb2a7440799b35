/*
 * Checks handles to objects and components across destruction. Destroy leaves the target usable
 * until the frame loop steps; after that a handle tests false and get gives null, without logging.
 * In builds with checked handles, following such a handle ends the process with a message naming
 * the object and its type, which the death tests match case by case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

using namespace engine::core;

namespace Plates {
// A component with a namespace, so the reports can be checked for the full type name.
class Plate : public Component {
public:
    int hardness = 3;
};
// Lets the declared type of a handle differ from the real type of its component, so the reports
// can be shown to name the real one.
class ArmourPlate : public Plate {};
}  // namespace Plates

namespace {

using Plates::ArmourPlate;
using Plates::Plate;

class Handles : public testing::Test {
protected:
    World world;
    // Built from world, so it must stay declared after it: members are initialized in declaration
    // order.
    FrameLoop loop{world};
};

TEST_F(Handles, AStaleHandleTestsEmptyWithoutAWord) {
    GameObject& segment = world.CreateGameObject("Segment 3");
    Ref<Plate> plate(segment.AddComponent<Plate>());
    Ref<GameObject> object(segment);
    Object::Destroy(segment);
    EXPECT_TRUE(plate && object) << "usable until the end of the frame";
    EXPECT_EQ(plate->hardness, 3);
    loop.Step();
    // Capturing starts after the step, so what is recorded comes from the handle tests below and
    // not from the destruction.
    LogCapture log;
    EXPECT_FALSE(plate);
    EXPECT_FALSE(object);
    EXPECT_EQ(plate.get(), nullptr);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_TRUE(log.entries().empty());
}

#if ENGINE_CHECKED_HANDLES

// Following an empty handle stops the program with a line naming what it pointed at.
struct FollowCase {
    // Becomes part of the test's name, so it must be unique and hold letters, digits and
    // underscores only.
    const char* name;
    std::function<void(World&, FrameLoop&)> follow;
    // Parentheses and the final dot are escaped to match literally; the backslash is doubled for
    // the string literal.
    const char* message;  // a regular expression
};

// Found by gtest when it prints a parameter; otherwise a failing case would be shown as raw bytes.
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class FollowingAnEmptyHandle : public testing::TestWithParam<FollowCase> {};

TEST_P(FollowingAnEmptyHandle, StopsNamingTheObjectAndItsType) {
    // In this style the child process runs the test binary afresh up to the death statement,
    // instead of going on from a bare fork. The world is built inside that statement, so the
    // process that dies has its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            World world;
            FrameLoop loop(world);
            GetParam().follow(world, loop);
        },
        GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowingAnEmptyHandle,
    testing::Values(
        FollowCase{"DestroyedComponentThroughArrow",
                   [](World& world, FrameLoop& loop) {
                       GameObject& o = world.CreateGameObject("Segment 3");
                       // The handle is declared for Plate but the component is an ArmourPlate, and
                       // the message must name the latter.
                       Ref<Plate> plate(o.AddComponent<ArmourPlate>());
                       Object::Destroy(o);
                       loop.Step();
                       (void)plate->hardness;
                   },
                   "Followed a handle to 'Segment 3' \\(Plates::ArmourPlate\\) after it was destroyed\\."},
        FollowCase{"DestroyedObjectThroughStar",
                   [](World& world, FrameLoop& loop) {
                       GameObject& o = world.CreateGameObject("Waypoint 4");
                       Ref<GameObject> ref(o);
                       Object::Destroy(o);
                       loop.Step();
                       (void)(*ref).name();
                   },
                   "Followed a handle to 'Waypoint 4' \\(engine::core::GameObject\\) after it was destroyed\\."},
        FollowCase{"ComponentRemovedFromALivingObject",
                   [](World& world, FrameLoop& loop) {
                       GameObject& o = world.CreateGameObject("Tail");
                       Ref<Plate> plate(o.AddComponent<Plate>());
                       Object::Destroy(*plate);
                       loop.Step();
                       // The object outlives its component and is renamed after the component has
                       // gone. The report gives the new name, so it must be looked up when the
                       // handle is followed, not when the component is destroyed.
                       o.SetName("Tail renamed");
                       (void)plate->hardness;
                   },
                   "Followed a handle to 'Tail renamed' \\(Plates::Plate\\) after it was destroyed\\."},
        FollowCase{"ChildFreedWithItsParentUnderItsLastName",
                   [](World& world, FrameLoop& loop) {
                       GameObject& parent = world.CreateGameObject("Serpent");
                       GameObject& child = world.CreateGameObject("Body Part");
                       // Destroying the parent takes the child with it, so the plate goes without
                       // being destroyed by name.
                       child.transform().SetParent(&parent.transform());
                       Ref<Plate> plate(child.AddComponent<Plate>());
                       // Here the owner goes too, so the report has to use the name it had last,
                       // not the "Body Part" it had when created.
                       child.SetName("Tail Plate 7");
                       Object::Destroy(parent);
                       loop.Step();
                       (void)plate->hardness;
                   },
                   "Followed a handle to 'Tail Plate 7' \\(Plates::Plate\\) after it was destroyed\\."},
        FollowCase{"HandleThroughABaseType",
                   [](World& world, FrameLoop& loop) {
                       GameObject& o = world.CreateGameObject("Head");
                       // The cast makes the handle start from a base reference, so the full type
                       // name can come only from the component itself.
                       Ref<Component> base(static_cast<Component&>(o.AddComponent<ArmourPlate>()));
                       Object::Destroy(o);
                       loop.Step();
                       (void)base->enabled();
                   },
                   "Followed a handle to 'Head' \\(Plates::ArmourPlate\\) after it was destroyed\\."},
        FollowCase{"NeverSet",
                   [](World&, FrameLoop&) {
                       // With no object ever behind it, the message has no name to give and falls
                       // back on the handle's declared type.
                       Ref<Plate> none;
                       (void)none->hardness;
                   },
                   "Followed an empty handle to a Plates::Plate\\."}),
    [](const testing::TestParamInfo<FollowCase>& info) { return info.param.name; });

#endif

}  // namespace
