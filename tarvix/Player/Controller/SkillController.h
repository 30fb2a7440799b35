#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "kestrune/CardSelection/Interface/ICardContent.h"
#include "kestrune/Utilities/SceneSingleton.h"
#include "kestrune/Utilities/TimedCall.h"
#include "tarvix/Player/Attributes/Interface/IPlayerAttributes.h"
#include "tarvix/Player/Attributes/Interface/ITemporaryAttributes.h"
#include "tarvix/Player/Skill/Model/SkillBase.h"
#include "tarvix/Player/Skill/Model/SkillConfig.h"
#include "tarvix/Player/Utilities/InterfaceRef.h"

namespace Tarvix::Player::Skill::Model {
class SkillProjectile;
}

namespace Tarvix::Player::Controller {

// The player character's skill scheduler. Every frame, while processing, it counts down the cooldown of
// each active skill and uses each one that is ready, in the order the skills were added; a skill is used
// on the first processed frame after its cooldown has run out. Counting uses scaled frame time, so a
// pause freezes the countdowns while a skill that was already ready still fires once.
class SkillController : public Kestrune::Utilities::SceneSingleton<SkillController> {
public:
    using SkillPtr = std::shared_ptr<Skill::Model::SkillBase>;

    engine::core::Event<Skill::Model::SkillBase&> OnSkillUsed;
    std::shared_ptr<const Skill::Model::SkillConfig> skillConfig;
    // Where projectiles start; the player object itself when unset.
    engine::core::Ref<engine::core::GameObject> skillSpawnPosition;

    SkillController() = default;
    explicit SkillController(std::shared_ptr<const Skill::Model::SkillConfig> config) : skillConfig(std::move(config)) {}
    // A copy carries the settings; it finds its attribute providers when it wakes.
    SkillController(const SkillController& other)
        : SceneSingleton(other), skillConfig(other.skillConfig), skillSpawnPosition(other.skillSpawnPosition) {}

    // A stage start: every skill unlocked for the stage reset, and the initial skill the only active one,
    // at level 1; processing on.
    void RestartSkills(int stage);
    void StopSkillProcessing() { canProcessSkills = false; }
    bool CanProcessSkills() const { return canProcessSkills; }
    // Raises an active skill by one level, or adds the skill at level 1.
    void UpgradeOrAddSkill(const SkillPtr& skill);
    // The skills unlocked up to the current stage, in order, then the initial skill.
    std::vector<Kestrune::CardSelection::Interface::ICardContent*> GetCards() const;
    engine::core::Transform& GetSkillSpawnTransform() const;

    const std::vector<SkillPtr>& PlayerSkills() const { return playerSkills; }

    // Runs the projectile skill's launch from `caster` after `delay` seconds of scaled game time, timed on
    // this controller as a routine of it would be: dropped when the controller is switched off or goes.
    void LaunchAfterDelay(Skill::Model::SkillProjectile& skill, engine::core::GameObject& caster, float delay);
    std::size_t PendingLaunches() const { return launches.size(); }
    int Stage() const { return stage; }

    void Update() override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void OnDisable() override { launches.clear(); }

private:
    void ResetSkills(int stage);
    void SetupSkill(Skill::Model::SkillBase& skill);
    void AddNewSkill(const SkillPtr& skill);
    void ExecuteSkill(const SkillPtr& skill);
    void StepLaunches();

    struct PendingLaunch {
        Skill::Model::SkillProjectile* skill = nullptr;
        engine::core::Ref<engine::core::GameObject> caster;
        Kestrune::Utilities::TimedCall call;
    };

    std::vector<SkillPtr> playerSkills;
    Utilities::InterfaceRef<Attributes::Interface::IPlayerAttributes> playerAttributes;
    Utilities::InterfaceRef<Attributes::Interface::ITemporaryAttributes> temporaryAttributes;
    bool canProcessSkills = true;
    int stage = 0;
    // In the order the uses were made; the list is reused, so firing again and again allocates nothing.
    std::vector<PendingLaunch> launches;
};

}  // namespace Tarvix::Player::Controller
