#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kestrune/Health/Interface/IHealth.h"
#include "tarvix/Player/Damage/Model/DamageResult.h"
#include "tarvix/Serpent/Model/SegmentConfig.h"
#include "tarvix/Serpent/Model/SegmentDamageStrategy.h"
#include "tarvix/Serpent/View/SegmentView.h"

namespace Tarvix::Serpent::Controller {

class BodyPart;

// One link of the serpent: body parts of one kind that move together along the road, share one health,
// may carry one defence and show one health bar. The serpent model gives it its road distance every
// frame; it creates its body parts at the first positive distance and spaces them behind one another.
// Always held by shared_ptr (the handlers it hands out hold it weakly).
class Segment : public std::enable_shared_from_this<Segment> {
public:
    using SegmentPtr = std::shared_ptr<Segment>;

    // Raised with this segment when its health dies.
    engine::core::Event<SegmentPtr> OnDestroy;

    explicit Segment(std::shared_ptr<const Model::SegmentConfig> segmentConfig);
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

    float DistanceTraveled() const { return distanceTraveled; }
    // None for head and tail.
    const std::shared_ptr<Kestrune::Health::Interface::IHealth>& HealthController() const { return healthController; }
    engine::core::GameObject* SerpentObject() const { return serpentObject.get(); }
    const std::shared_ptr<const Model::SegmentConfig>& SegmentConfig() const { return segmentConfig; }
    const View::SegmentView& SegmentView() const { return segmentView; }
    // This segment's own copy of its kind's defence, once it is on the road.
    Model::SegmentDamageStrategy* SegmentDamageStrategy() const { return segmentDamageStrategy.get(); }

    // The value handed to ConfigureSegmentHealthAndStrategy, before the kind's multiplier.
    int DrawnHealth() const { return drawnHealth; }
    // Its scene object is active: it has entered the road.
    bool IsVisible() const;
    int NumberOfBodyParts() const;
    // The scene objects of its body parts that still exist, in spacing order (index 0 leads).
    std::vector<engine::core::GameObject*> BodyParts() const;

    // An empty, inactive object named "Segment_{segmentIndex}" under `parent`; parent of the body parts.
    void CreateSegmentObject(int segmentIndex, engine::core::Transform& parent);
    void Initialize(int segmentIndex, engine::core::Transform& parent) { CreateSegmentObject(segmentIndex, parent); }
    // Health of healthMultiplier × maxHealth, truncated toward zero and at least 1 so that every
    // destroyable segment can die; its death raises OnDestroy.
    void ConfigureSegmentHealthAndStrategy(int maxHealth);
    // Stores the distance; a positive one creates the body parts (once) and places them.
    void InitializeAndProcessDistance(float distance);
    // Drops health hooks, the defence and the health bar, and removes the body parts and the object.
    // Safe to call more than once.
    void DestroySegmentAndCleanUp();
    void DestroySegmentObject();

    BodyPart* GetMiddleBodyPart() const;
    // One draw of the shared generator; none (and no draw) without body parts.
    BodyPart* GetRandomBodyPart() const;
    // Active body parts, shuffled, at most `amount` of them.
    std::vector<BodyPart*> GetRandomActiveBodyParts(int amount) const;
    // The same pick into `out` (emptied first), whose room the caller keeps from pick to pick.
    void GetRandomActiveBodyParts(int amount, std::vector<BodyPart*>& out) const;

    static SegmentPtr GetCloserSegment(const SegmentPtr& a, const SegmentPtr& b);
    static SegmentPtr GetFurthestSegment(const SegmentPtr& a, const SegmentPtr& b);

private:
    void CreateBodyPartsIfNotInitialized();
    BodyPart* CreateNewBodyPartAndSetup(engine::core::GameObject& bodyTemplate);
    void InitializeSegmentDamageStrategy();
    void UpdateSegmentDistances();
    void AdjustBodyPartDistance(BodyPart* bodyPart, int index);
    void CheckAndInitializeHealthUI(BodyPart& bodyPart);
    void HandleDamage(const Player::Damage::Model::DamageResult& damageResult, engine::core::Transform& hitBodyPart);
    int CalculateDamageByStrategy(int damage, engine::core::Transform& hitBodyPart);
    void CleanupHealthReferences();
    void DestroyAllBodyParts();

    std::vector<engine::core::Ref<BodyPart>> bodyParts;
    const std::shared_ptr<const Model::SegmentConfig> segmentConfig;
    View::SegmentView segmentView;
    std::shared_ptr<Model::SegmentDamageStrategy> segmentDamageStrategy;
    float distanceTraveled = 0.0f;
    int drawnHealth = 0;
    std::shared_ptr<Kestrune::Health::Interface::IHealth> healthController;
    engine::core::Ref<engine::core::GameObject> serpentObject;

    bool bodyPartsCreated = false;
    // DestroySegmentAndCleanUp has run: the segment has left the serpent.
    bool cleanedUp = false;
    bool healthUiRequested = false;
    engine::core::Subscriptions damageSubscriptions;
    engine::core::Subscriptions deathSubscriptions;
};

}  // namespace Tarvix::Serpent::Controller
