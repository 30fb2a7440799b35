/*
 * Builds the table of copy cases for the engine's components, where an entry names a component
 * type and, if the type refers to other objects, how to wire it. A builder gets the root of a
 * template and an object outside it, puts the component in place and points its references at
 * children made through TemplateChild or at the outside object. Types entered as Plain get no
 * builder here. The numbers after a builder match the references it leaves behind, so the two have
 * to change together.
 */
#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PlayerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/core/CopyCases.h"

namespace engine::core::test {

// A child of `parent` in the template, with a rect transform when `rect`.
inline GameObject& TemplateChild(GameObject& parent, const char* name, bool rect = false) {
    // The child is made in the parent's own scene, so a template's tree stays within one scene.
    // The rect transform goes on before the parenting, so the child already has it when it is
    // attached.
    GameObject& child = parent.scene().CreateGameObject(name);
    if (rect) child.AddComponent<engine::ui::RectTransform>();
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// Every concrete component type of the engine, wired as a scene would wire it.
inline std::vector<CopyCase> EngineCopyCases() {
    using namespace engine::ui;
    // The Transform builder is empty because a GameObject has its transform from the start.
    return {
        Case<Transform>([](GameObject&, GameObject&) {}),
        Case<RectTransform>(
            [](GameObject& root, GameObject&) {
                // The 1 after this builder matches the single parent that Panel remembers from its
                // layout.
                root.AddComponent<RectTransform>();
                // Laid out once under the template's root: it remembers the parent it was placed under.
                TemplateChild(root, "Panel", true).GetComponent<RectTransform>()->ForceUpdateRectTransform();
            },
            1),
        Plain<Canvas>(),
        Plain<CanvasGroup>(),
        Plain<Image>(),
        Plain<Text>(),
        Case<Button>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<RectTransform>();
                auto& button = root.AddComponent<Button>();
                // This is the button's one reference, matching the 1 below.
                button.SetTargetGraphic(&TemplateChild(root, "Background", true).AddComponent<Image>());
            },
            1),
        Case<Toggle>(
            [](GameObject& root, GameObject&) {
                // The toggle sits one level below its group, so its references run both ways: up
                // to the group on the root, and down to the Box and Checkmark images. Together
                // they make the 3 below.
                auto& group = root.AddComponent<ToggleGroup>();
                GameObject& option = TemplateChild(root, "Option", true);
                auto& toggle = option.AddComponent<Toggle>();
                toggle.SetTargetGraphic(&TemplateChild(option, "Box", true).AddComponent<Image>());
                toggle.SetGraphic(&TemplateChild(option, "Checkmark", true).AddComponent<Image>());
                toggle.SetGroup(&group);
            },
            3),
        Plain<ToggleGroup>(),
        Case<Slider>(
            [](GameObject& root, GameObject&) {
                root.AddComponent<RectTransform>();
                auto& slider = root.AddComponent<Slider>();
                GameObject& fill = TemplateChild(root, "Fill", true);
                slider.SetFillRect(fill.GetComponent<RectTransform>());
                slider.SetHandleRect(TemplateChild(root, "Handle", true).GetComponent<RectTransform>());
                // Fill serves twice, by its rect and by its image, so two children give three
                // references.
                slider.SetTargetGraphic(&fill.AddComponent<Image>());
            },
            3),
        Case<engine::particles::ParticleSystem>(
            [](GameObject& root, GameObject& outside) {
                auto& particles = root.AddComponent<engine::particles::ParticleSystem>();
                particles.trigger.enabled = true;
                particles.trigger.volumes.push_back({Ref<Transform>(TemplateChild(root, "Catcher").transform()), 0.5f});
                // One volume points into the template and one out of it, matching the 1, 1 below:
                // the first has to follow the copy, the second has to stay.
                particles.trigger.volumes.push_back({Ref<Transform>(outside.transform()), 0.5f});
            },
            1, 1),
        Plain<engine::physics::BoxCollider>(),
        Plain<engine::physics::SphereCollider>(),
        Plain<engine::physics::CapsuleCollider>(),
        Plain<engine::render::Camera>(),
        Plain<engine::render::MeshFilter>(),
        Plain<engine::render::MeshRenderer>(),
        Plain<engine::render::Light>(),
        Plain<engine::render::ParticleSystemRenderer>(),
        Plain<engine::platform::PlayerInput>(),
        Plain<engine::path::PathCreator>(),
        Plain<engine::animation::Animator>(),
    };
}

}  // namespace engine::core::test
