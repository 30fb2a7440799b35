/*
 * Turns scene events into a damage report. The pool's two hit events bracket each hit, while the
 * segments' health events supply the damage taken and the deaths. When a serpent is followed, each
 * landing hit first checks whether its head has changed, so a new report is started before that
 * hit is counted.
 */
#include "app/scenes/DamageMeter.h"

#include "tarvix/Serpent/Controller/Segment.h"

namespace Tarvix::App {

namespace {

// Names as JSON strings.
std::string Quoted(const std::string& text) {
    // Quotes and backslashes get a backslash in front, so a"b becomes "a\"b".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::vector<Player::Damage::Model::DamageReport::Skill> Skills(
    const std::vector<std::shared_ptr<Player::Skill::Model::SkillBase>>& skills) {
    std::vector<Player::Damage::Model::DamageReport::Skill> out;
    for (const auto& skill : skills) out.push_back({skill.get(), skill->skillName});
    return out;
}

// Null stands for no serpent on the field: either there is no model yet or its list of
// non-removable segments is empty.
std::shared_ptr<Serpent::Controller::Segment> HeadOf(const Serpent::Controller::SerpentController& serpent) {
    const Serpent::Model::SerpentModel* model = serpent.model();
    if (model == nullptr || model->NonRemovableSegments.empty()) return nullptr;
    return model->NonRemovableSegments.front();
}

}  // namespace

DamageMeter::DamageMeter(Effects::Utilities::EffectsPool& pool,
                         const std::vector<std::shared_ptr<Player::Skill::Model::SkillBase>>& skills)
    : report_(Skills(skills)) {
    // Refresh must run before HitLanding: otherwise the first hit on a new serpent would be
    // entered in the old report and then wiped by the reset.
    poolHooks_.Add(pool.OnHitLanding, [this](const Player::Damage::Model::DamageResult& hit) {
        Refresh();
        report_.HitLanding(hit);
    });
    poolHooks_.Add(pool.OnHitLanded, [this](const Player::Damage::Model::DamageResult&) { report_.HitLanded(); });
}

void DamageMeter::Reset() { report_.Reset(); }

void DamageMeter::Follow(engine::core::Ref<Serpent::Controller::SerpentController> serpent) {
    followed_ = std::move(serpent);
    Refresh();
}

void DamageMeter::Refresh() {
    const Serpent::Controller::SerpentController* serpent = followed_.get();
    if (serpent == nullptr) return;
    std::shared_ptr<Serpent::Controller::Segment> head = HeadOf(*serpent);
    // No serpent on the field (the stage is over and cleared): the last report stays.
    if (!head || head == trackedHead_.lock()) return;
    Reset();
    TrackSpawn(*serpent);
    // Held weakly: once the old head is gone this locks to null, which cannot equal a live head,
    // so the next serpent counts as new.
    trackedHead_ = head;
}

void DamageMeter::TrackSpawn(const Serpent::Controller::SerpentController& serpent) {
    // Dropping the old subscriptions first keeps a second call for the same serpent from counting
    // its damage twice.
    healthHooks_.Clear();
    const Serpent::Model::SerpentModel* model = serpent.model();
    if (model == nullptr) return;
    for (const auto& segment : model->SerpentSegments) {
        if (!segment || !segment->HealthController()) continue;
        // Weak because the handler hangs on this health's own event; a shared pointer there could
        // keep the health alive through itself.
        std::weak_ptr<Kestrune::Health::Interface::IHealth> health = segment->HealthController();
        healthHooks_.Add(segment->HealthController()->OnTakeDamage(), [this, health](int amount) {
            if (auto h = health.lock()) report_.HealthTaken(amount, h->Health());
        });
        healthHooks_.Add(segment->HealthController()->OnDie(), [this] { report_.TargetFinished(); });
    }
}

std::string DamageMeter::DamageJson() const {
    std::string json = "{";
    for (const Line& line : report_.Lines()) {
        // A size above 1 means a line already follows the opening brace; with no lines the result
        // is {}.
        if (json.size() > 1) json += ",";
        json += Quoted(line.skillName) + ":" + std::to_string(line.damage);
    }
    return json + "}";
}

}  // namespace Tarvix::App
