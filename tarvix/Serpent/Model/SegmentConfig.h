#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tarvix::Serpent::Model {

class SegmentDamageStrategy;

// One kind of serpent segment: the body-part template it copies, how many body parts it has and how they
// are spaced, whether it can be damaged, its health factor and its optional defence. A designer's asset:
// the setters are for whoever builds it (the content loader, tests); the game only reads it.
class SegmentConfig {
public:
    // The asset's name, for designers' tools and logs.
    const std::string& Name() const { return name; }
    // A template object carrying a BodyPart component.
    engine::core::GameObject* SerpentBodyTemplate() const { return serpentBodyTemplate.get(); }
    int NumberOfBodyParts() const { return numberOfBodyParts; }
    float DistanceBetweenBodyParts() const { return distanceBetweenBodyParts; }
    bool HasHealth() const { return hasHealth; }
    float HealthMultiplier() const { return healthMultiplier; }
    // The defence every segment of this kind copies, or null.
    const std::shared_ptr<const Model::SegmentDamageStrategy>& SegmentDamageStrategy() const { return segmentDamageStrategy; }
    bool HasSegmentDamageStrategy() const { return segmentDamageStrategy != nullptr; }

    SegmentConfig& SetName(std::string assetName) {
        name = std::move(assetName);
        return *this;
    }
    SegmentConfig& SetSerpentBodyTemplate(engine::core::GameObject* bodyTemplate) {
        serpentBodyTemplate.Reset(bodyTemplate);
        return *this;
    }
    SegmentConfig& SetNumberOfBodyParts(int count) {
        numberOfBodyParts = count;
        return *this;
    }
    SegmentConfig& SetDistanceBetweenBodyParts(float distance) {
        distanceBetweenBodyParts = distance;
        return *this;
    }
    SegmentConfig& SetHasHealth(bool value) {
        hasHealth = value;
        return *this;
    }
    SegmentConfig& SetHealthMultiplier(float multiplier) {
        healthMultiplier = multiplier;
        return *this;
    }
    SegmentConfig& SetSegmentDamageStrategy(std::shared_ptr<const Model::SegmentDamageStrategy> strategy) {
        segmentDamageStrategy = std::move(strategy);
        return *this;
    }

private:
    std::string name;
    engine::core::Ref<engine::core::GameObject> serpentBodyTemplate;
    int numberOfBodyParts = 0;
    float distanceBetweenBodyParts = 0.0f;
    bool hasHealth = false;
    float healthMultiplier = 1.0f;
    std::shared_ptr<const Model::SegmentDamageStrategy> segmentDamageStrategy;
};

}  // namespace Tarvix::Serpent::Model
