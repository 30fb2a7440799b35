/*
 * Builds a serpent for a stage and seed, drives it along the road and reports how the stage ends.
 * SpawnSerpent checks the configuration, prepares the healths, clears the old serpent and fills
 * the model with head, drawn segments and tail. Update then advances the model's distance and lets
 * the model place the segments. A segment's death returns through the handler attached at build
 * time, which takes it out of the model. Once reachedEnd is set, a later death of the serpent is
 * not reported.
 */
#include "tarvix/Serpent/Controller/SerpentController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "kestrune/Utilities/ListExtensions.h"
#include "kestrune/Utilities/Validation.h"
#include "tarvix/Path/SingletonPathHolder.h"

namespace Tarvix::Serpent::Controller {

using Kestrune::Utilities::Validation;
using Model::SegmentConfig;

namespace {

// Gives an empty reference when the scene has no path holder yet; SpawnSerpent asks again in that
// case.
engine::core::Ref<engine::path::PathCreator> ScenePath(engine::core::World& world) {
    Path::SingletonPathHolder* holder = Path::SingletonPathHolder::Instance(world);
    return holder != nullptr ? holder->pathComponent : engine::core::Ref<engine::path::PathCreator>();
}

}  // namespace

void SerpentController::Awake() {
    SceneSingleton::Awake();
    // A component that is not the registered instance stops here and builds no model.
    if (!IsRegisteredInstance()) return;
    if (config) CreateModel();
}

void SerpentController::CreateModel() {
    serpentModel = std::make_unique<Model::SerpentModel>(ScenePath(world()), config->DistanceBetweenBodyParts);
    // The model can appear after this component was enabled, for example when SpawnSerpent creates
    // it, so the death subscription is made here as well.
    if (isActiveAndEnabled()) OnEnable();
}

void SerpentController::OnEnable() {
    // Clearing first keeps one subscription however often this runs; a second one would report the
    // same death twice.
    modelSubscriptions.Clear();
    if (serpentModel) modelSubscriptions.Add(serpentModel->OnSerpentDie, [this] { HandleSerpentDie(); });
}

void SerpentController::OnDisable() { modelSubscriptions.Clear(); }

void SerpentController::SpawnSerpent(int currentStage, int seed) {
    // A broken configuration is refused before anything of the old serpent is touched.
    Validation::ValidateNotNull(config.get());
    Validation::ValidateNotNull(config->HealthStrategy.get());
    Validation::ValidateNotNull(config->HeadConfig.get());
    Validation::ValidateNotNull(config->TailConfig.get());
    // Multiplied as long long so large counts cannot overflow int. A negative limit counts as 0,
    // matching the copy loop in GetSegmentConfigsForStage, which then adds nothing.
    auto specialEntries = static_cast<long long>(GetSpecialKinds(currentStage).size()) *
                          std::max(0, config->SpecialSegmentLimitByType);
    // The base kind is required only when special entries cannot fill the serpent: 2 kinds with
    // limit 3 give 6 entries, so 10 segments need it and 6 do not.
    if (specialEntries < config->NumberOfSegments) Validation::ValidateNotNull(config->BaseSegmentConfig.get());
    if (!serpentModel) CreateModel();
    // The road may have been set up after this controller woke.
    if (serpentModel->PathComponent() == nullptr) serpentModel->SetPathComponent(ScenePath(world()));
    health = std::make_unique<HealthManager>(config->HealthStrategy);
    // Comes before InitializeSegments because the seed is applied here, and the shuffle and kind
    // draws that follow depend on it.
    health->InitializeHealthList(currentStage, config->NumberOfSegments, seed);
    // The old serpent goes before new segments are built, since DestroySerpent also empties
    // destroyTokens and the head references.
    if (serpentModel->IsSerpentInitialized()) DestroySerpent();
    serpentModel->ResetSerpent();
    reachedEnd = false;
    InitializeSegments(currentStage);
    serpentModel->CanSerpentMove = true;
}

void SerpentController::InitializeSegments(int stage) {
    head = serpentModel->InitializeSegment(config->HeadConfig, transform());
    // Head and tail are listed as non-removable and get neither a configured health nor a destroy
    // handler here.
    serpentModel->NonRemovableSegments.push_back(head);
    std::vector<std::shared_ptr<const SegmentConfig>> pool = GetSegmentConfigsForStage(stage);
    for (int i = 1; i <= config->NumberOfSegments; ++i) {
        std::shared_ptr<const SegmentConfig> kind = GetRandomSegmentConfig(pool);
        if (!kind) {
            engine::core::Log::Error("No segment kind left to draw for segment {} of {}.", i, config->NumberOfSegments);
            break;
        }
        SegmentPtr segment = serpentModel->InitializeSegment(kind, transform());
        // Kind and health are drawn in turn for each segment; changing this order can change the
        // serpent a seed produces.
        segment->ConfigureSegmentHealthAndStrategy(health->GetRandomHealth());
        // Held weakly: a segment kept by someone else must not call a controller that has gone.
        engine::core::Ref<SerpentController> self(this);
        // The token is stored under the segment's address so HandleSegmentDestroyed can detach
        // exactly this handler.
        destroyTokens[segment.get()] = segment->OnDestroy.Subscribe([self](SegmentPtr destroyed) {
            if (SerpentController* controller = self.get()) controller->HandleSegmentDestroyed(destroyed);
        });
    }
    SegmentPtr tail = serpentModel->InitializeSegment(config->TailConfig, transform());
    serpentModel->NonRemovableSegments.push_back(tail);
}

// Special copies go in first and base entries fill the rest: 2 kinds with limit 3 and 10 segments
// give 6 special and 4 base. With 4 kinds the pool holds 12, so 2 entries stay undrawn.
std::vector<std::shared_ptr<const SegmentConfig>> SerpentController::GetSegmentConfigsForStage(int stage) const {
    std::vector<std::shared_ptr<const SegmentConfig>> pool;
    for (const auto& special : GetSpecialKinds(stage))
        for (int copy = 0; copy < config->SpecialSegmentLimitByType; ++copy) pool.push_back(special);
    while (static_cast<int>(pool.size()) < config->NumberOfSegments) pool.push_back(config->BaseSegmentConfig);
    Kestrune::Utilities::ListExtensions::Shuffle(pool);
    return pool;
}

std::vector<std::shared_ptr<const SegmentConfig>> SerpentController::GetSpecialKinds(int stage) const {
    std::vector<std::shared_ptr<const SegmentConfig>> kinds = config->GetAvailableSegmentConfigs(stage);
    auto missing = std::remove(kinds.begin(), kinds.end(), nullptr);
    if (missing != kinds.end()) engine::core::Log::Error("A special segment kind of the serpent is not set; it is left out.");
    kinds.erase(missing, kinds.end());
    return kinds;
}

std::shared_ptr<const SegmentConfig> SerpentController::GetRandomSegmentConfig(
    std::vector<std::shared_ptr<const SegmentConfig>>& pool) {
    if (pool.empty()) return nullptr;
    // Entries are drawn, not kinds, so a kind's chance follows its remaining copies. From {A, B,
    // A}, index 2 picks A and leaves {B, A}.
    auto index = engine::core::Random::range(0, static_cast<std::int32_t>(pool.size()));
    std::shared_ptr<const SegmentConfig> kind = pool[static_cast<std::size_t>(index)];
    // The first entry of that kind leaves the pool, as a removal by value does.
    pool.erase(std::find(pool.begin(), pool.end(), kind));
    return kind;
}

void SerpentController::Update() {
    if (!serpentModel || serpentModel->IsSerpentDead()) return;
    if (serpentModel->CanSerpentMove && !serpentModel->IsRewinding()) {
        serpentModel->DistanceTraveled += GetCurrentSpeed() * time().deltaTime;
        CheckIfHeadViewIsSetup();
    }
    // Runs even when the distance did not advance, because a rewind needs these calls to progress.
    serpentModel->UpdateAllSegmentsDistances(time().deltaTime);
    if (serpentModel->HasReachedEnd()) {
        if (View::SerpentHeadView* view = headViewRef.get()) view->PlayAttackAnimation();
        serpentModel->CanSerpentMove = false;
        // Set before the event so that a serpent killed by a listener already counts as lost.
        reachedEnd = true;
        OnReachEnd.Invoke(serpentModel->RemovedSegments());
    }
}

float SerpentController::GetCurrentSpeed() const {
    if (!config) return 0.0f;
    int removed = serpentModel ? serpentModel->RemovedSegments() : 0;
    // With MinSpeed 2, 0.1 per segment and 5 removed, the speed is 2.5.
    return config->MinSpeed + config->SpeedPerSegment() * static_cast<float>(removed);
}

void SerpentController::CheckIfHeadViewIsSetup() {
    // The head has no body parts until its first positive distance, so the lookup repeats on
    // moving frames until a view is found.
    if (headViewRef || !head) return;
    std::vector<engine::core::GameObject*> bodyParts = head->BodyParts();
    if (bodyParts.empty()) return;
    headViewRef.Reset(bodyParts.front()->GetComponent<View::SerpentHeadView>());
}

bool SerpentController::IsNonRemovable(const SegmentPtr& segment) const {
    const auto& fixed = serpentModel->NonRemovableSegments;
    return std::find(fixed.begin(), fixed.end(), segment) != fixed.end();
}

void SerpentController::HandleSegmentDestroyed(const SegmentPtr& segment) {
    if (!serpentModel || !segment || IsNonRemovable(segment)) return;
    if (View::SerpentHeadView* view = headViewRef.get()) view->PlaySegmentLossAnimation();
    auto token = destroyTokens.find(segment.get());
    if (token != destroyTokens.end()) {
        segment->OnDestroy.Unsubscribe(token->second);
        destroyTokens.erase(token);
    }
    // Detaching the handler comes first, while the caller's pointer still holds the segment.
    serpentModel->DestroySegment(segment);
    OnSegmentDestroyed.Invoke();
}

void SerpentController::HandleSerpentDie() {
    // Effects still in flight may kill the last segment after the head has reached the player: the stage
    // ends once, as the loss it already was.
    if (reachedEnd) return;
    if (View::SerpentHeadView* view = headViewRef.get()) view->SetSerpentDead();
    OnSerpentDie.Invoke(config ? config->NumberOfSegments : 0);
}

void SerpentController::DestroySerpent() {
    if (serpentModel) serpentModel->DestroySerpent();
    // The keys are plain addresses, which mean nothing once their segments are gone.
    destroyTokens.clear();
    reachedEnd = false;
    head.reset();
    headViewRef.Reset();
}

SerpentController::SegmentPtr SerpentController::GetRandomVisibleSegment() const {
    if (!serpentModel) return nullptr;
    const Model::SegmentSet& visible = serpentModel->VisibleSegments;
    // An empty set returns before the draw, leaving the shared generator untouched.
    if (visible.Empty()) return nullptr;
    auto index = engine::core::Random::range(0, static_cast<std::int32_t>(visible.Count()));
    return visible.At(static_cast<std::size_t>(index));
}

SerpentController::SegmentPtr SerpentController::GetFirstVisibleSegment() const {
    return serpentModel ? serpentModel->GetFirstVisibleSegment() : nullptr;
}

SerpentController::SegmentPtr SerpentController::GetLastVisibleSegment() const {
    return serpentModel ? serpentModel->GetLastVisibleSegment() : nullptr;
}

}  // namespace Tarvix::Serpent::Controller
