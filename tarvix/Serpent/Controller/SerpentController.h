#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "kestrune/Utilities/SceneSingleton.h"
#include "tarvix/Serpent/Controller/HealthManager.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tarvix/Serpent/Model/SerpentConfig.h"
#include "tarvix/Serpent/Model/SerpentModel.h"
#include "tarvix/Serpent/View/SerpentHeadView.h"

namespace Tarvix::Serpent::Controller {

// The scene's serpent driver. At a stage start it builds the serpent for the stage and seed; every frame
// it advances it along the road at a speed that grows with every destroyed segment, lets the model place
// the segments and pull the front back after a loss, and reports the end of the stage.
// Give it its configuration before its object is activated (or through the constructor).
class SerpentController : public Kestrune::Utilities::SceneSingleton<SerpentController> {
public:
    using SegmentPtr = std::shared_ptr<Segment>;

    // The head reached the end: the number of destroyed segments.
    engine::core::Event<int> OnReachEnd;
    // The serpent died: the configured number of segments. Not raised once the head has reached the end:
    // that stage is lost, whatever hits still land afterwards.
    engine::core::Event<int> OnSerpentDie;
    // After every destroyed segment, the last one included (after OnSerpentDie).
    engine::core::Event<> OnSegmentDestroyed;

    std::shared_ptr<const Model::SerpentConfig> config;

    SerpentController() = default;
    explicit SerpentController(std::shared_ptr<const Model::SerpentConfig> serpentConfig)
        : config(std::move(serpentConfig)) {}
    // A copy carries the configuration only; it builds its own model when it wakes.
    SerpentController(const SerpentController& other) : SceneSingleton(other), config(other.config) {}

    // Re-seeds the shared generator with `seed` and builds the serpent: the same stage and seed give the
    // same kinds and healths on every spawn. Raises "Object of type ... is null" without a configuration
    // or health strategy.
    void SpawnSerpent(int currentStage, int seed);
    // Removes every segment; back to the menu state.
    void DestroySerpent();

    SegmentPtr GetRandomVisibleSegment() const;
    SegmentPtr GetFirstVisibleSegment() const;
    SegmentPtr GetLastVisibleSegment() const;
    float GetCurrentSpeed() const;

    // None before the controller has woken with a configuration.
    Model::SerpentModel* model() const { return serpentModel.get(); }
    const HealthManager* healthManager() const { return health.get(); }
    const SegmentPtr& headSegment() const { return head; }
    View::SerpentHeadView* headView() const { return headViewRef.get(); }

    void Update() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateModel();
    void InitializeSegments(int stage);
    std::vector<std::shared_ptr<const Model::SegmentConfig>> GetSegmentConfigsForStage(int stage) const;
    // The unlocked special kinds, without unset entries.
    std::vector<std::shared_ptr<const Model::SegmentConfig>> GetSpecialKinds(int stage) const;
    static std::shared_ptr<const Model::SegmentConfig> GetRandomSegmentConfig(
        std::vector<std::shared_ptr<const Model::SegmentConfig>>& pool);
    void CheckIfHeadViewIsSetup();
    void HandleSegmentDestroyed(const SegmentPtr& segment);
    void HandleSerpentDie();
    bool IsNonRemovable(const SegmentPtr& segment) const;

    std::unique_ptr<Model::SerpentModel> serpentModel;
    std::unique_ptr<HealthManager> health;
    engine::core::Ref<View::SerpentHeadView> headViewRef;
    SegmentPtr head;
    // OnReachEnd has been raised for the serpent on the road.
    bool reachedEnd = false;
    engine::core::Subscriptions modelSubscriptions;
    // The destroy handler attached to each destroyable segment.
    std::map<const Segment*, engine::core::SubscriptionToken> destroyTokens;
};

}  // namespace Tarvix::Serpent::Controller
