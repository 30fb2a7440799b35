/*
 * Runs the player's skills and times their delayed launches. RestartSkills resets the stage's
 * unlocked skills, adds the initial one and lets Update work; from then on each owned skill is,
 * once per frame, either counted down or used and announced to subscribers. Delayed projectile
 * launches wait in a separate list, stepped by a repeating call set up in Awake. UpgradeOrAddSkill
 * is the way into the owned list.
 */
#include "tarvix/Player/Controller/SkillController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "tarvix/Player/Skill/Model/SkillProjectile.h"

namespace Tarvix::Player::Controller {

void SkillController::Awake() {
    SceneSingleton::Awake();
    playerAttributes.Reset(GetComponent<Attributes::Interface::IPlayerAttributes>());
    temporaryAttributes.Reset(GetComponent<Attributes::Interface::ITemporaryAttributes>());
    playerSkills.reserve(8);
    launches.reserve(16);
    // One repeating call for the controller's whole life times every delayed launch.
    InvokeRepeating("LaunchAfterDelay", [this] { StepLaunches(); }, 0.0f, 0.0f);
}

void SkillController::LaunchAfterDelay(Skill::Model::SkillProjectile& skill, engine::core::GameObject& caster, float delay) {
    if (!isActiveAndEnabled()) return;
    PendingLaunch launch{&skill, engine::core::Ref<engine::core::GameObject>(caster), {}};
    launch.call.Arm(time(), delay);
    launches.push_back(std::move(launch));
}

void SkillController::StepLaunches() {
    // While switched off nothing waits (the list was dropped) and nothing is launched.
    if (!isActiveAndEnabled()) return;
    const engine::core::Time& now = time();
    const std::size_t count = launches.size();
    std::size_t kept = 0;
    // Waiting entries close the gaps left by due ones and keep their order: with A, B and C listed
    // and only A due, B moves to slot 0, C to slot 1, and kept ends at 2.
    for (std::size_t i = 0; i < count && i < launches.size(); ++i) {
        if (!launches[i].call.Due(now)) {
            if (kept != i) launches[kept] = std::move(launches[i]);
            ++kept;
            continue;
        }
        Skill::Model::SkillProjectile* skill = launches[i].skill;
        // Skill and caster are taken out of the entry before launching, because a launch may add
        // to the vector and move its storage. If the caster is gone by now, the launch is dropped.
        engine::core::Ref<engine::core::GameObject> caster = std::move(launches[i].caster);
        if (engine::core::GameObject* c = caster.get()) skill->LaunchProjectiles(*c);
    }
    // Launches asked for meanwhile move down behind the kept ones (a launch may switch this off and drop all).
    if (launches.size() < count) return;
    // With count 3, kept 2 and one launch added at index 3, that one moves to slot 2 and the list
    // shrinks to 3.
    for (std::size_t i = count; i < launches.size(); ++i) launches[kept++] = std::move(launches[i]);
    launches.resize(kept);
}

void SkillController::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(skillSpawnPosition); }

void SkillController::RestartSkills(int newStage) {
    ResetSkills(newStage);
    if (skillConfig && skillConfig->initialSkill) UpgradeOrAddSkill(skillConfig->initialSkill);
    else engine::core::Log::Error("Skill controller on {} has no initial skill.", gameObject().name());
    canProcessSkills = true;
}

void SkillController::ResetSkills(int newStage) {
    stage = newStage;
    playerSkills.clear();
    if (!skillConfig) return;
    for (const SkillPtr& skill : skillConfig->GetUnlockedSkills(stage)) SetupSkill(*skill);
}

void SkillController::SetupSkill(Skill::Model::SkillBase& skill) {
    skill.Initialize(playerAttributes.get(), temporaryAttributes.get(), &world());
    skill.ResetSkill();
}

void SkillController::UpgradeOrAddSkill(const SkillPtr& skill) {
    if (!skill) return;
    // A skill counts as owned only when the list holds the very same object.
    if (std::find(playerSkills.begin(), playerSkills.end(), skill) != playerSkills.end()) skill->LevelUpSkill();
    else AddNewSkill(skill);
}

void SkillController::AddNewSkill(const SkillPtr& skill) {
    SetupSkill(*skill);
    // The reset in SetupSkill has to come first, so that the level-up starts from the reset state
    // and not from one left by an earlier run.
    skill->LevelUpSkill();
    playerSkills.push_back(skill);
}

std::vector<Kestrune::CardSelection::Interface::ICardContent*> SkillController::GetCards() const {
    std::vector<Kestrune::CardSelection::Interface::ICardContent*> cards;
    if (!skillConfig) return cards;
    for (const SkillPtr& skill : skillConfig->GetUnlockedSkills(stage)) cards.push_back(skill.get());
    if (skillConfig->initialSkill) cards.push_back(skillConfig->initialSkill.get());
    return cards;
}

engine::core::Transform& SkillController::GetSkillSpawnTransform() const {
    if (engine::core::GameObject* spawn = skillSpawnPosition.get()) return spawn->transform();
    return transform();
}

void SkillController::Update() {
    if (!canProcessSkills) return;
    // By index: a handler of a use may add a skill (it fires from the next frame on) or restart the set.
    const std::size_t count = playerSkills.size();
    for (std::size_t i = 0; i < count && i < playerSkills.size() && canProcessSkills; ++i) {
        // The copied pointer keeps the skill alive even if a handler clears the list during its
        // use.
        SkillPtr skill = playerSkills[i];
        ExecuteSkill(skill);
    }
}

void SkillController::ExecuteSkill(const SkillPtr& skill) {
    // A call either counts down or uses the skill, so the frame that ends a cooldown does not fire
    // it yet.
    if (skill->IsOnCooldown()) {
        skill->UpdateCooldown(time().deltaTime);
        return;
    }
    skill->UseSkill(gameObject());
    OnSkillUsed.Invoke(*skill);
}

}  // namespace Tarvix::Player::Controller
