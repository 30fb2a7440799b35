#include "tests/app/soak/CombatSoak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "kestrune/Particle/ParticlesPool.h"
#include "kestrune/Projectile/ProjectileController.h"
#include "tarvix/Effects/Controller/DamageOnTargetController.h"
#include "tarvix/Effects/Interface/IEffect.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/Segment.h"

namespace Tarvix::App::Test {

using engine::core::GameObject;
using Serpent::Controller::BodyPart;

CombatSoak::CombatSoak(const CombatSoakCase& c) : soakCase(c), rng(static_cast<std::uint32_t>(c.seed)) {
    engine::core::Random::init(c.seed);
    f.BuildRoad(CombatSceneFixture::FirstValidSeed(*f.game.pathGenerator, c.seed));
    stage = c.stage;
    serpentHooks.Add(f.serpent().OnSegmentDestroyed, [this] {
        ++coverage.segmentsDestroyed;
        // The field cleared from inside the damage pass that killed a segment.
        if (rng.Chance(0.03f)) {
            ++coverage.clearedInsideEvents;
            ClearField();
            respawnAt = frame + 1;
        }
    });
    serpentHooks.Add(f.serpent().OnSerpentDie, [this](int) {
        stage += 1;
        respawnAt = frame + rng.Range(1, 90);
    });
    serpentHooks.Add(f.serpent().OnReachEnd, [this](int) { respawnAt = frame + rng.Range(1, 90); });
}

std::string CombatSoak::Where() const {
    return "case (stage " + std::to_string(soakCase.stage) + ", seed " + std::to_string(soakCase.seed) + ") frame " +
           std::to_string(frame) + ", spawn " + std::to_string(coverage.spawns);
}

void CombatSoak::Run() {
    // Every skill of the content at level 1; cards raise them as the run goes.
    f.StartWithSkills(stage, f.content.skills.skills, 1);
    SpawnStage();
    for (frame = 0; frame < soakCase.frames; ++frame) {
        PlayFrame();
        CheckFrame();
        if (testing::Test::HasFailure()) return;
    }
    DrainAndCheckEverythingCameHome();
}

void CombatSoak::SpawnStage() {
    if (onField) ClearField();
    f.SpawnBase(stage, rng.Range(3, 9), rng.Range(100, 2500), soakCase.speed);
    ++coverage.spawns;
    onField = true;
    respawnAt = -1;
    // A new stage restarts the skills now and then, as the game does, and the first cards add every skill
    // again; the rest of the time the set goes on.
    if (rng.Chance(0.3f)) {
        f.skills().RestartSkills(stage);
        for (const auto& skill : f.content.skills.skills)
            if (skill->Level() == 0) f.skills().UpgradeOrAddSkill(skill);
    }
}

void CombatSoak::ClearField() {
    onField = false;
    f.serpent().DestroySerpent();
}

void CombatSoak::PlayFrame() {
    if (respawnAt >= 0 && frame >= respawnAt) SpawnStage();
    // A card: a skill added or raised.
    if (rng.Chance(0.01f)) {
        const auto& all = f.content.skills.skills;
        f.skills().UpgradeOrAddSkill(all[static_cast<std::size_t>(rng.Range(0, static_cast<int>(all.size())))]);
    }
    // The time scale flips: paused for a card choice, slow, normal, fast.
    if (rng.Chance(0.02f)) {
        const float scales[] = {0.0f, 0.25f, 1.0f, 1.0f, 1.0f, 2.0f};
        f.world.SetTimeScale(scales[rng.Range(0, 6)]);
    }
    if (f.world.time().timeScale == 0.0f) ++coverage.pausedFrames;
    if (rng.Chance(0.003f)) f.skills().StopSkillProcessing();
    if (!f.skills().CanProcessSkills() && rng.Chance(0.05f)) {
        f.skills().RestartSkills(stage);
        for (const auto& skill : f.content.skills.skills)
            if (skill->Level() == 0) f.skills().UpgradeOrAddSkill(skill);
    }
    // The field cleared in the middle of a stage, effects and strikes out.
    if (onField && rng.Chance(0.002f)) {
        ++coverage.clearedMidStage;
        ClearField();
        respawnAt = frame + rng.Range(0, 60);
    }
    // The aim moves elsewhere now and then, while the autoplayer aims the rest of the time.
    if (rng.Chance(0.01f)) {
        f.autoAim->SetEnabled(rng.Chance(0.7f));
        if (!f.autoAim->enabled())
            f.TouchAt({static_cast<float>(rng.Range(-8, 9)), 0.0f, static_cast<float>(rng.Range(-12, 13))});
    }
    ExtraHits();
    f.Step();
}

void CombatSoak::ExtraHits() {
    // Heavy hits now and then, so segments die with strikes still on them.
    if (!onField || !rng.Chance(0.03f)) return;
    Serpent::Controller::SerpentController::SegmentPtr segment = f.serpent().GetRandomVisibleSegment();
    if (!segment) return;
    for (GameObject* part : segment->BodyParts()) {
        if (part->ChildObjects().empty()) continue;
        if (auto* bodyPart = part->GetComponent<BodyPart>()) bodyPart->TakeDamage(CombatSceneFixture::Hit(100000));
        return;
    }
}

void CombatSoak::CheckFrame() {
    CheckEffects();
    CheckSerpent();
}

void CombatSoak::CheckEffects() {
    const GameObject& pool = f.combat.effectsPool->gameObject();
    std::map<std::string, int> idleUnderPool;
    int out = 0;
    for (GameObject* o : f.world.MainScene().AllObjects()) {
        if (o->IsDestroyPending()) continue;
        auto* effect = o->GetComponent<Effects::Interface::IEffect>();
        if (effect == nullptr) continue;
        bool underPool = o->transform().parent() == &pool.transform();
        if (!o->activeSelf()) {
            EXPECT_TRUE(underPool) << Where() << ": an idle effect " << o->name() << " outside its pool";
            ++idleUnderPool[o->name()];
            continue;
        }
        ++out;
        if (auto* strike = o->GetComponent<Effects::Controller::DamageOnTargetController>()) {
            // A strike out at work sits on the body part it strikes (or on the one that died this frame).
            EXPECT_FALSE(underPool) << Where() << ": a strike at work under its pool";
            const engine::core::Transform* parent = o->transform().parent();
            ASSERT_NE(parent, nullptr) << Where();
            auto* bodyPart = parent->gameObject().GetComponent<BodyPart>();
            EXPECT_NE(bodyPart, nullptr) << Where() << ": a strike on something other than a body part";
            if (strike->Target() != nullptr) {
                EXPECT_EQ(strike->Target(), bodyPart) << Where() << ": a strike hits another body part";
            }
        } else if (auto* projectile = o->GetComponent<Kestrune::Projectile::ProjectileController>()) {
            EXPECT_LE(projectile->LifeTime(), projectile->config->lifeTime) << Where();
        }
    }
    coverage.mostEffectsOut = std::max(coverage.mostEffectsOut, out);
    for (const auto& skill : f.content.skills.skills) {
        const GameObject& effectTemplate = *skill->skillTemplate;
        EXPECT_EQ(static_cast<std::size_t>(idleUnderPool[effectTemplate.name() + "(Clone)"]), f.combat.effectsPool->IdleCount(effectTemplate))
            << Where() << ": an idle " << effectTemplate.name() << " is missing from its pool or in it twice";
    }
    // Bursts: the idle ones are the pool's, at most its limit per template.
    const GameObject& particles = f.combat.particlesPool->gameObject();
    std::map<std::string, int> idleBursts;
    for (GameObject* o : particles.ChildObjects())
        if (!o->activeSelf() && !o->IsDestroyPending()) ++idleBursts[o->name()];
    for (const auto& [name, idle] : idleBursts) EXPECT_LE(idle, Kestrune::Particle::ParticlesPool::MAX_IDLE) << Where() << name;
    // Lost strikes: gone with their body parts, never back in the pool.
    for (auto it = strikesOut.begin(); it != strikesOut.end();) {
        if (!*it) {
            ++coverage.strikesLost;
            it = strikesOut.erase(it);
        } else {
            ++it;
        }
    }
    for (GameObject* o : f.world.MainScene().AllObjects())
        if (o->activeSelf() && o->GetComponent<Effects::Controller::DamageOnTargetController>() &&
            std::find(strikesOut.begin(), strikesOut.end(), o) == strikesOut.end())
            strikesOut.emplace_back(o);
}

void CombatSoak::CheckSerpent() {
    Serpent::Model::SerpentModel* model = f.serpent().model();
    ASSERT_NE(model, nullptr);
    for (const auto& segment : f.Destroyable()) {
        const auto& health = segment->HealthController();
        ASSERT_TRUE(health) << Where();
        EXPECT_LE(health->Health(), health->MaxHealth()) << Where();
    }
    for (const auto& visible : model->VisibleSegments.ToList())
        EXPECT_TRUE(visible->HealthController()->Health() > 0 || model->IsSerpentDead()) << Where() << ": a dead segment is a target";
    EXPECT_GE(f.meter->TotalDamage(), 0) << Where();
    for (const auto& skill : f.skills().PlayerSkills()) {
        EXPECT_GE(skill->Level(), 1) << Where();
        EXPECT_LE(skill->Level(), static_cast<int>(skill->levelModifiers.size())) << Where();
    }
}

void CombatSoak::DrainAndCheckEverythingCameHome() {
    f.skills().StopSkillProcessing();
    f.world.SetTimeScale(1.0f);
    ClearField();
    // Long enough for the slowest effect (a follower running the whole road) to end.
    f.RunSeconds(30.0f);
    CheckEffects();
    int out = 0, idle = 0;
    for (GameObject* o : f.world.MainScene().AllObjects())
        if (o->GetComponent<Effects::Interface::IEffect>() != nullptr) (o->activeSelf() ? out : idle) += 1;
    EXPECT_EQ(out, 0) << Where() << ": an effect never came back to its pool";
    std::size_t queued = 0;
    for (const auto& skill : f.content.skills.skills) queued += f.combat.effectsPool->IdleCount(*skill->skillTemplate);
    EXPECT_EQ(queued, static_cast<std::size_t>(idle));
    EXPECT_EQ(f.combat.effectsPool->CreatedCount() - coverage.strikesLost, idle)
        << Where() << ": every effect made is idle again, but for the strikes lost with their body parts";
    for (GameObject* o : f.combat.particlesPool->gameObject().ChildObjects())
        EXPECT_FALSE(o->activeSelf()) << Where() << ": a burst never came back";
}

}  // namespace Tarvix::App::Test
