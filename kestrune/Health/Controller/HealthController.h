/*
 * Puts the IHealth interface in front of a HealthModel, so that users of the interface need not
 * know the model; the health rules themselves stay in the model.
 */
#pragma once

#include "kestrune/Health/Interface/IHealth.h"
#include "kestrune/Health/Model/HealthModel.h"

namespace Kestrune::Health::Controller {

// IHealth over one HealthModel that it creates and keeps for life; every subscription and operation goes
// to the model.
class HealthController : public Interface::IHealth {
public:
    // The model sets full health while it is built, before anyone can subscribe to
    // OnHealthChanged.
    explicit HealthController(int maxHealth) : model_(maxHealth) {}
    HealthController(const HealthController&) = delete;
    HealthController& operator=(const HealthController&) = delete;

    const Model::HealthModel& model() const { return model_; }

    engine::core::Event<>& OnDie() override { return model_.OnDie; }
    engine::core::Event<int>& OnTakeDamage() override { return model_.OnTakeDamage; }
    engine::core::Event<int>& OnHeal() override { return model_.OnHeal; }
    // Not part of IHealth, so it takes the concrete type to subscribe.
    engine::core::Event<int>& OnHealthChanged() { return model_.OnHealthChanged; }

    int Health() const override { return model_.Health(); }
    int MaxHealth() const override { return model_.MaxHealth(); }
    void TakeDamage(int damage) override { model_.TakeDamage(damage); }
    void Heal(int amount) override { model_.Heal(amount); }
    // Raises no OnTakeDamage, unlike a killing hit.
    void Die() override { model_.Die(); }

private:
    Model::HealthModel model_;
};

}  // namespace Kestrune::Health::Controller
