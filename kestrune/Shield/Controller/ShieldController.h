#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "kestrune/Shield/Interface/IShieldView.h"
#include "kestrune/Shield/Model/ShieldModel.h"

namespace Kestrune::Shield::Controller {

// Drives one shield: forwards damage and regeneration to the model, shows every change through the
// view, and runs the regeneration as a repeating call on game time. Every operation first checks its
// model or view and raises "Object of type ... is null" when it is missing.
class ShieldController : public engine::core::Component {
public:
    static inline const std::string REGENERATE_SHIELD = "RegenerateShield";

    ShieldController() = default;
    // A copy shares nothing with the original: it starts without model, view or subscription.
    ShieldController(const ShieldController& other) : Component(other) {}

    // Checks the model, stores it and shows its changes from now on.
    void SetModel(std::shared_ptr<Model::ShieldModel> model);
    // Checks the view and stores it.
    void SetView(std::shared_ptr<Interface::IShieldView> view);
    int CurrentShield() const;

    // The first step at once, then one every RegenerationDelay seconds of game time.
    void StartRegeneration();
    void StopRegeneration();
    void TakeDamage(int damage);
    void RegenerateShield();

private:
    void HandleShieldChanged();

    std::shared_ptr<Model::ShieldModel> model;
    std::shared_ptr<Interface::IShieldView> view;
    engine::core::Subscriptions modelSubscriptions;
};

}  // namespace Kestrune::Shield::Controller
