/*
 * Gives the serpent tests a ready scene and small factories for roads, body-part templates,
 * segment kinds and hits. The members are set up by their initialisers in declaration order: the
 * world comes first, then the road, then the holder that publishes it, then the template that new
 * kinds use by default. A derived fixture can therefore use them in its own member initialisers.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/SphereCollider.h"
#include "tarvix/Path/SingletonPathHolder.h"
#include "tarvix/Player/Damage/Model/DamageResult.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/MovementController.h"
#include "tarvix/Serpent/Model/SegmentConfig.h"

namespace Tarvix::Serpent::Test {

// A world with a road through the given points (a straight road 100 long along +z by default), its path
// holder, and a plain body-part template: collider (off), BodyPart and MovementController, no views.
class SerpentTestScene : public testing::Test {
protected:
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    engine::core::GameObject& roadObject = world.CreateGameObject("Road");
    engine::path::PathCreator& path = roadObject.AddComponent<engine::path::PathCreator>();
    // Must stay below path, because MakeHolder lays the road on that component and stores a
    // reference to it.
    engine::core::GameObject& holderObject = MakeHolder();
    engine::core::GameObject& bodyTemplate = MakeBodyTemplate("Body");

    // Replaces the road on the existing PathCreator, so references to the component stay valid.
    void SetRoad(const std::vector<engine::math::Vector3>& points) {
        path.SetBezierPath(engine::path::BezierPath(points, false, engine::path::PathSpace::xz));
    }

    // A body-part template in the template scene, inactive like the game's.
    engine::core::GameObject& MakeBodyTemplate(const std::string& name) {
        engine::core::GameObject& t = world.Templates().CreateGameObject(name);
        t.SetActive(false);
        t.AddComponent<engine::physics::SphereCollider>().SetEnabled(false);
        t.AddComponent<Controller::MovementController>();
        t.AddComponent<Controller::BodyPart>();
        return t;
    }

    // Without a template of its own the kind uses the shared bodyTemplate. The kind refers to a
    // template owned by the world, so it should not be used after the fixture is gone.
    std::shared_ptr<Model::SegmentConfig> Kind(const std::string& name, int bodyParts, float spacing, bool hasHealth,
                                               engine::core::GameObject* bodyPartTemplate = nullptr) {
        auto kind = std::make_shared<Model::SegmentConfig>();
        kind->SetName(name)
            .SetSerpentBodyTemplate(bodyPartTemplate != nullptr ? bodyPartTemplate : &bodyTemplate)
            .SetNumberOfBodyParts(bodyParts)
            .SetDistanceBetweenBodyParts(spacing)
            .SetHasHealth(hasHealth);
        return kind;
    }

    static Player::Damage::Model::DamageResult Hit(int damage, bool critical = false) {
        return {damage, engine::math::Color(1.0f, 0.5f, 0.0f, 1.0f), critical};
    }

private:
    engine::core::GameObject& MakeHolder() {
        // The default road is laid before the holder exists, so the holder does not become active
        // with an empty path.
        SetRoad({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 100.0f}});
        engine::core::GameObject& o = world.CreateGameObject("Path Holder");
        // The holder is switched off while its reference is filled in; when it is activated below,
        // pathComponent is already set.
        o.SetActive(false);
        o.AddComponent<Path::SingletonPathHolder>().pathComponent = engine::core::Ref(&path);
        o.SetActive(true);
        return o;
    }
};

}  // namespace Tarvix::Serpent::Test
