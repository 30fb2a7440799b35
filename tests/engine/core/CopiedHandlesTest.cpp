/*
 * Checks what happens to handles when a template object is instantiated. A handle into the
 * template has to be redirected to the matching part of the copy, through the component's
 * RemapReferences, while a handle to something outside stays shared. Two small components show the
 * failing and the working case, and a parameterised test then puts a table of engine components
 * through the same check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ReferenceMap.h"
#include "tests/engine/core/CopyCases.h"
#include "tests/engine/core/EngineCopyCases.h"

using namespace engine::core;
using engine::core::test::CopyCase;

namespace Widgets {
// Holds a handle to its own template's child and forgets to point it at the copy's.
class ForgetfulBar : public Component {
public:
    // With no RemapReferences override here, copying leaves this handle pointing at the template's
    // child.
    Ref<GameObject> fill;
};
// Holds a list of handles into its template and remaps them.
class Rack : public Component {
public:
    std::vector<Ref<Transform>> slots;
    void RemapReferences(const ReferenceMap& map) override {
        for (auto& slot : slots) map.Remap(slot);
    }
};
}  // namespace Widgets

namespace {

class CopiedHandles : public testing::Test {
protected:
    // Declared before the loop, which refers to it and is therefore destroyed first.
    World world;
    FrameLoop loop{world};
};

#if ENGINE_CHECKED_HANDLES
TEST_F(CopiedHandles, AComponentThatLeavesAHandleInItsTemplateIsNamed) {
    GameObject& bar = world.Templates().CreateGameObject("Health Bar");
    GameObject& fill = world.Templates().CreateGameObject("Fill");
    fill.transform().SetParent(&bar.transform());
    bar.AddComponent<Widgets::ForgetfulBar>().fill = Ref<GameObject>(fill);
    LogCapture log;
    GameObject& copy = world.Instantiate(bar);
    // The report does not repair anything: the copy's handle still leads to the template's object.
    EXPECT_EQ(copy.GetComponent<Widgets::ForgetfulBar>()->fill.get(), &fill) << "the fault the report is about";
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Copy 'Health Bar(Clone)': Widgets::ForgetfulBar on 'Health Bar(Clone)' still points at "
                             "'Fill' (engine::core::GameObject) in the template; remap it in RemapReferences."));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
#endif

TEST_F(CopiedHandles, HandlesInAListAreRemappedAndHandlesOutsideStayShared) {
    GameObject& outsider = world.CreateGameObject("Outsider");
    GameObject& rack = world.Templates().CreateGameObject("Rack");
    GameObject& slot = world.Templates().CreateGameObject("Slot");
    slot.transform().SetParent(&rack.transform());
    auto& original = rack.AddComponent<Widgets::Rack>();
    // Three kinds of target: a child of the template, an object outside it and the template's own
    // root. The first and last must change, the middle one must not.
    original.slots = {Ref<Transform>(slot.transform()), Ref<Transform>(outsider.transform()),
                      Ref<Transform>(rack.transform())};
    LogCapture log;
    GameObject& copy = world.Instantiate(rack);
    const auto& slots = copy.GetComponent<Widgets::Rack>()->slots;
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].get(), copy.transform().GetChild(0));
    EXPECT_EQ(slots[1].get(), &outsider.transform());
    EXPECT_EQ(slots[2].get(), &copy.transform()) << "a handle to the template's root points at the copy's root";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

class EngineComponentCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(EngineComponentCopy, HoldsItsOwnHandles) { test::ExpectCopyHoldsItsOwnHandles(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EveryEngineComponent, EngineComponentCopy, testing::ValuesIn(test::EngineCopyCases()),
                         [](const testing::TestParamInfo<CopyCase>& info) {
                             // Keeps what follows the last colon, because test names cannot
                             // contain colons: engine::core::GameObject becomes GameObject.
                             // Without a colon, rfind gives npos, and npos + 1 wraps to 0, which
                             // keeps the whole name. Two types that differ only in namespace would
                             // clash, as names within a suite must be unique.
                             std::string name = info.param.name.substr(info.param.name.rfind(':') + 1);
                             return name;
                         });

}  // namespace
