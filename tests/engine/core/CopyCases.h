#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/HandleCopyWatch.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace engine::core::test {

// One component type of a copy table: builds the component on a template object with its handles wired as
// a scene would wire them, into the template (children may be added) and, where it has any, to `outside`
// (an object of the main scene).
struct CopyCase {
    std::type_index type;
    std::string name;
    std::function<void(GameObject& root, GameObject& outside)> build;
    // Handles the copy must hold into itself, and to `outside`, at least.
    int inside = 0;
    int outside = 0;
    // False for a type that cannot be copied (a scene manager): the copy goes without it, with an error.
    bool copied = true;
};

inline void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

template <typename T>
CopyCase Case(std::function<void(GameObject&, GameObject&)> build, int inside = 0, int outside = 0) {
    return {std::type_index(typeid(T)), TypeName<T>(), std::move(build), inside, outside};
}

// A type that holds no handles: added with its defaults.
template <typename T>
CopyCase Plain() {
    return Case<T>([](GameObject& root, GameObject&) { root.AddComponent<T>(); });
}

// A type that cannot be copied.
template <typename T>
CopyCase NotCopied(std::function<void(GameObject&, GameObject&)> build) {
    CopyCase c = Case<T>(std::move(build));
    c.copied = false;
    return c;
}

inline void CollectTree(const GameObject& root, std::set<const Object*>& out) {
    out.insert(&root);
    for (const auto& c : root.components()) out.insert(c.get());
    for (const GameObject* child : root.ChildObjects()) CollectTree(*child, out);
}

// The dynamic types of every component in the world's scenes and templates, with their names.
inline std::map<std::type_index, std::string> ComponentTypesIn(World& world) {
    std::map<std::type_index, std::string> types;
    std::vector<Scene*> scenes = world.LoadedScenes();
    scenes.push_back(&world.Templates());
    for (Scene* scene : scenes)
        for (GameObject* o : scene->AllObjects())
            for (const auto& c : o->components()) types.emplace(std::type_index(typeid(*c)), DemangledName(typeid(*c)));
    return types;
}

// Instantiates the case's template and checks every handle the copy made: none left in the template, the
// wired ones in the copy or still on the outside object; the component came along and the copy runs a frame.
inline void ExpectCopyHoldsItsOwnHandles(const CopyCase& c) {
    if (!ENGINE_CHECKED_HANDLES) GTEST_SKIP() << "handles are watched in debug and sanitizer builds only";
    SCOPED_TRACE(c.name);
    World world;
    FrameLoop loop(world);
    GameObject& outside = world.CreateGameObject("Outside");
    GameObject& root = world.Templates().CreateGameObject("Template");
    c.build(root, outside);
    std::set<const Object*> original, external;
    CollectTree(root, original);
    CollectTree(outside, external);

    LogCapture log;
    std::set<const Object*> copied;
    int intoTemplate = 0, intoCopy = 0, shared = 0;
    {
        HandleCopyWatch watch;
        GameObject& copy = world.Instantiate(root);
        CollectTree(copy, copied);
        watch.ForEach([&](const Object*, const Object* target) {
            if (original.count(target) != 0) ++intoTemplate;
            if (copied.count(target) != 0) ++intoCopy;
            if (external.count(target) != 0) ++shared;
        });
    }
    EXPECT_EQ(intoTemplate, 0) << "a copied handle still points into the template";
    EXPECT_GE(intoCopy, c.inside) << "handles wired into the template must point into the copy";
    EXPECT_GE(shared, c.outside) << "handles to the outside stay shared";
    bool present = false;
    for (const Object* o : copied) present = present || std::type_index(typeid(*o)) == c.type;
    EXPECT_EQ(present, c.copied) << "the component is copied with its object unless it cannot be";
    bool dropped = false;
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.message.find("in the template; remap it"), std::string::npos) << e.message;
        dropped = dropped || e.message.find("cannot be copied") != std::string::npos;
    }
    EXPECT_EQ(dropped, !c.copied) << "a component left out of the copy is reported";
    loop.Step();
}

}  // namespace engine::core::test
