#include "tarvix/Serpent/Controller/Segment.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "kestrune/Health/Controller/HealthController.h"
#include "kestrune/Utilities/ListExtensions.h"
#include "tarvix/Player/Damage/Utilities/WholeNumbers.h"
#include "tarvix/Serpent/Controller/BodyPart.h"

namespace Tarvix::Serpent::Controller {

using engine::core::GameObject;
using engine::core::Transform;
using Player::Damage::Model::DamageResult;

namespace {

// Effects a body part can carry at once before its list of children has to grow.
constexpr std::size_t BODY_PART_EFFECT_ROOM = 16;

}  // namespace

Segment::Segment(std::shared_ptr<const Model::SegmentConfig> config) : segmentConfig(std::move(config)) {}

bool Segment::IsVisible() const {
    GameObject* object = serpentObject.get();
    return object != nullptr && object->activeInHierarchy();
}

int Segment::NumberOfBodyParts() const { return segmentConfig ? segmentConfig->NumberOfBodyParts() : 0; }

std::vector<GameObject*> Segment::BodyParts() const {
    std::vector<GameObject*> objects;
    for (const auto& bodyPart : bodyParts)
        if (BodyPart* b = bodyPart.get()) objects.push_back(&b->gameObject());
    return objects;
}

void Segment::CreateSegmentObject(int segmentIndex, Transform& parent) {
    GameObject& object = parent.gameObject().scene().CreateGameObject("Segment_" + std::to_string(segmentIndex));
    object.SetActive(false);
    object.transform().SetParent(&parent, false);
    serpentObject.Reset(&object);
}

void Segment::ConfigureSegmentHealthAndStrategy(int maxHealth) {
    drawnHealth = maxHealth;
    float scaled = segmentConfig->HealthMultiplier() * static_cast<float>(maxHealth);
    // A segment of 0 health would be dead from the start and could never be destroyed, leaving the
    // stage unwinnable (a small total split over many segments truncates to 0).
    int health = std::max(1, Player::Damage::Utilities::WholeNumbers::TruncateToInt(scaled));
    deathSubscriptions.Clear();
    healthController = std::make_shared<Kestrune::Health::Controller::HealthController>(health);
    std::weak_ptr<Segment> weak = weak_from_this();
    deathSubscriptions.Add(healthController->OnDie(), [weak] {
        if (SegmentPtr self = weak.lock()) self->OnDestroy.Invoke(self);
    });
}

void Segment::InitializeAndProcessDistance(float distance) {
    distanceTraveled = distance;
    if (distance <= 0.0f) return;
    CreateBodyPartsIfNotInitialized();
    UpdateSegmentDistances();
}

void Segment::CreateBodyPartsIfNotInitialized() {
    if (bodyPartsCreated || !bodyParts.empty()) return;
    if (!serpentObject) return;
    bodyPartsCreated = true;
    GameObject* bodyTemplate = segmentConfig->SerpentBodyTemplate();
    if (bodyTemplate == nullptr) {
        engine::core::Log::Error("Segment kind of {} has no body-part template.", serpentObject->name());
        return;
    }
    for (int i = 0; i < segmentConfig->NumberOfBodyParts(); ++i)
        if (BodyPart* bodyPart = CreateNewBodyPartAndSetup(*bodyTemplate)) bodyParts.emplace_back(bodyPart);
    if (segmentConfig->HasSegmentDamageStrategy()) InitializeSegmentDamageStrategy();
}

BodyPart* Segment::CreateNewBodyPartAndSetup(GameObject& bodyTemplate) {
    GameObject& copy = serpentObject->scene().world().Instantiate(bodyTemplate);
    auto* bodyPart = copy.GetComponent<BodyPart>();
    if (bodyPart == nullptr) {
        engine::core::Log::Error("Body-part template {} has no BodyPart component.", bodyTemplate.name());
        engine::core::Object::Destroy(copy);
        return nullptr;
    }
    copy.transform().SetParent(&serpentObject->transform(), true);
    // Strikes hang their effects on the body part they hit; the room is taken while it is being built.
    copy.transform().ReserveChildren(BODY_PART_EFFECT_ROOM);
    if (segmentConfig->HasHealth()) {
        std::weak_ptr<Segment> weak = weak_from_this();
        damageSubscriptions.Add(bodyPart->OnTakeDamage, [weak](const DamageResult& result, Transform& hit) {
            if (SegmentPtr self = weak.lock()) self->HandleDamage(result, hit);
        });
        bodyPart->EnableCollider();
    }
    return bodyPart;
}

void Segment::InitializeSegmentDamageStrategy() {
    segmentDamageStrategy = segmentConfig->SegmentDamageStrategy()->Clone();
    segmentDamageStrategy->Initialize(*this);
}

void Segment::UpdateSegmentDistances() {
    for (std::size_t i = 0; i < bodyParts.size(); ++i) AdjustBodyPartDistance(bodyParts[i].get(), static_cast<int>(i));
}

void Segment::AdjustBodyPartDistance(BodyPart* bodyPart, int index) {
    float distance = distanceTraveled - segmentConfig->DistanceBetweenBodyParts() * static_cast<float>(index);
    if (distance <= 0.0f || bodyPart == nullptr) return;
    if (bodyPart == GetMiddleBodyPart()) CheckAndInitializeHealthUI(*bodyPart);
    if (GameObject* object = serpentObject.get()) object->SetActive(true);
    bodyPart->SetDistanceTraveled(distance);
}

void Segment::CheckAndInitializeHealthUI(BodyPart& bodyPart) {
    if (!segmentConfig->HasHealth() || segmentView.HasHealthText() || !healthController) return;
    // Asked once: a scene without followers reports it once per segment, not every frame.
    if (healthUiRequested) return;
    healthUiRequested = true;
    segmentView.InitializeHealthUI(bodyPart, healthController);
}

void Segment::HandleDamage(const DamageResult& damageResult, Transform& hitBodyPart) {
    // The handlers run below may destroy this segment; keep it alive until the hit is finished.
    SegmentPtr self = shared_from_this();
    // A dead segment (the last one stays on screen until the field is cleared) takes no more hits.
    if (!healthController || healthController->Health() <= 0) return;
    int amount = CalculateDamageByStrategy(damageResult.Damage(), hitBodyPart);
    if (amount <= 0) return;
    // What the defence set off may have finished this segment already (a listener of its heal hitting it
    // to death, or clearing the field): the rest of this hit has nothing left to land on.
    if (cleanedUp || healthController->Health() <= 0) return;
    healthController->TakeDamage(amount);
    // Every receiver works on its own copy of the skill use's result: the shared one keeps the calculated
    // amount, so a later target of the same use is not hit with what a defence let through here, and
    // this receiver's number shows exactly what it was dealt.
    DamageResult dealt = damageResult;
    dealt.OverrideDamage(amount);
    segmentView.DamageFeedback(dealt, hitBodyPart);
    for (const auto& bodyPart : bodyParts)
        if (BodyPart* b = bodyPart.get()) b->Hit();
}

int Segment::CalculateDamageByStrategy(int damage, Transform& hitBodyPart) {
    if (!segmentDamageStrategy) return damage;
    // The defence may be torn down by what it triggers; hold it for the call.
    std::shared_ptr<Model::SegmentDamageStrategy> strategy = segmentDamageStrategy;
    return strategy->ProcessDamage(damage, hitBodyPart);
}

void Segment::DestroySegmentAndCleanUp() {
    SegmentPtr self = shared_from_this();
    cleanedUp = true;
    if (segmentConfig->HasHealth()) CleanupHealthReferences();
    if (std::shared_ptr<Model::SegmentDamageStrategy> strategy = std::move(segmentDamageStrategy)) strategy->Destroy();
    DestroyAllBodyParts();
    DestroySegmentObject();
}

void Segment::CleanupHealthReferences() {
    damageSubscriptions.Clear();
    deathSubscriptions.Clear();
    if (segmentView.HasHealthText()) segmentView.DestroyHealthUI();
}

void Segment::DestroyAllBodyParts() {
    for (const auto& bodyPart : bodyParts)
        if (BodyPart* b = bodyPart.get(); b != nullptr && !b->gameObject().IsDestroyPending()) b->Die();
}

void Segment::DestroySegmentObject() {
    if (GameObject* object = serpentObject.get(); object != nullptr && !object->IsDestroyPending())
        engine::core::Object::Destroy(object);
}

BodyPart* Segment::GetMiddleBodyPart() const {
    if (bodyParts.empty()) return nullptr;
    return bodyParts[bodyParts.size() / 2].get();
}

BodyPart* Segment::GetRandomBodyPart() const {
    if (bodyParts.empty()) return nullptr;
    auto index = engine::core::Random::range(0, static_cast<std::int32_t>(bodyParts.size()));
    return bodyParts[static_cast<std::size_t>(index)].get();
}

std::vector<BodyPart*> Segment::GetRandomActiveBodyParts(int amount) const {
    std::vector<BodyPart*> active;
    GetRandomActiveBodyParts(amount, active);
    return active;
}

void Segment::GetRandomActiveBodyParts(int amount, std::vector<BodyPart*>& active) const {
    active.clear();
    for (const auto& bodyPart : bodyParts)
        if (BodyPart* b = bodyPart.get(); b != nullptr && b->gameObject().activeInHierarchy()) active.push_back(b);
    Kestrune::Utilities::ListExtensions::Shuffle(active);
    active.resize(std::min(active.size(), static_cast<std::size_t>(std::max(0, amount))));
}

Segment::SegmentPtr Segment::GetCloserSegment(const SegmentPtr& a, const SegmentPtr& b) {
    if (a && (!b || a->DistanceTraveled() < b->DistanceTraveled())) return a;
    return b;
}

Segment::SegmentPtr Segment::GetFurthestSegment(const SegmentPtr& a, const SegmentPtr& b) {
    if (a && (!b || a->DistanceTraveled() > b->DistanceTraveled())) return a;
    return b;
}

}  // namespace Tarvix::Serpent::Controller
