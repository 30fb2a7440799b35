#include "app/scenes/DamageMeter.h"

#include <algorithm>

#include "tarvix/Serpent/Controller/Segment.h"

namespace Tarvix::App {

namespace {

// Names as JSON strings.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

DamageMeter::DamageMeter(Effects::Utilities::EffectsPool& pool,
                         const std::vector<std::shared_ptr<Player::Skill::Model::SkillBase>>& skills) {
    for (const auto& skill : skills) bySource.push_back({skill.get(), Line{skill->skillName}});
    poolHooks.Add(pool.OnHitLanding, [this](const Player::Damage::Model::DamageResult& hit) { landing.push_back(hit.Source()); });
    poolHooks.Add(pool.OnHitLanded, [this](const Player::Damage::Model::DamageResult&) {
        if (!landing.empty()) landing.pop_back();
    });
}

DamageMeter::Line* DamageMeter::LineOf(const void* source) {
    for (auto& [key, line] : bySource)
        if (key == source) return &line;
    return nullptr;
}

void DamageMeter::Reset() {
    for (auto& entry : bySource) {
        entry.second.damage = 0;
        entry.second.kills = 0;
    }
}

void DamageMeter::TrackSpawn(const Serpent::Controller::SerpentController& serpent) {
    healthHooks.Clear();
    const Serpent::Model::SerpentModel* model = serpent.model();
    if (model == nullptr) return;
    for (const auto& segment : model->SerpentSegments) {
        if (!segment || !segment->HealthController()) continue;
        std::weak_ptr<Kestrune::Health::Interface::IHealth> health = segment->HealthController();
        healthHooks.Add(segment->HealthController()->OnTakeDamage(), [this, health](int amount) {
            auto h = health.lock();
            if (!h || landing.empty()) return;
            // The full amount is reported; what went below 0 was never there to take.
            std::int64_t dealt = static_cast<std::int64_t>(amount) + std::min(0, h->Health());
            if (Line* line = LineOf(landing.back())) line->damage += std::max<std::int64_t>(0, dealt);
        });
        healthHooks.Add(segment->HealthController()->OnDie(), [this] {
            if (landing.empty()) return;
            if (Line* line = LineOf(landing.back())) line->kills += 1;
        });
    }
}

std::vector<DamageMeter::Line> DamageMeter::Lines() const {
    std::vector<Line> out;
    for (const auto& entry : bySource) out.push_back(entry.second);
    return out;
}

int DamageMeter::Kills() const {
    int kills = 0;
    for (const auto& entry : bySource) kills += entry.second.kills;
    return kills;
}

std::int64_t DamageMeter::TotalDamage() const {
    std::int64_t total = 0;
    for (const auto& entry : bySource) total += entry.second.damage;
    return total;
}

std::string DamageMeter::DamageJson() const {
    std::string json = "{";
    for (const auto& entry : bySource) {
        if (json.size() > 1) json += ",";
        json += Quoted(entry.second.skillName) + ":" + std::to_string(entry.second.damage);
    }
    return json + "}";
}

}  // namespace Tarvix::App
