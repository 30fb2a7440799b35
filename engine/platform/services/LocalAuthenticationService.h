#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/StoredSettings.h"
#include "engine/platform/services/IAuthenticationService.h"

namespace engine::platform::services {

// The sign-in of this build. Anonymous sign-in creates a player id once (128 random bits, hex) and keeps it in
// the device's stored settings, so the same device is the same player from launch to launch. Sign-in by access
// code asks `verifyAccessCode` for the player the code belongs to; without one (the desktop, where no game
// services exist) every code is refused.
class LocalAuthenticationService final : public IAuthenticationService {
public:
    static constexpr const char* PLAYER_ID_KEY = "AnonymousPlayerId";
    using AccessCodeVerifier = std::function<std::optional<std::string>(const std::string& accessCode)>;

    explicit LocalAuthenticationService(std::shared_ptr<StoredSettings> settings, AccessCodeVerifier verifyAccessCode = {});

    engine::core::Task<void> InitializeServices() override;
    engine::core::Task<void> SignInAnonymously() override;
    engine::core::Task<void> SignInWithGooglePlayGames(const std::string& accessCode) override;
    bool IsSignedIn() const override { return !playerId_.empty(); }
    void SignOut(bool clearCredentials) override;
    std::string PlayerId() const override { return playerId_; }
    engine::core::Event<>& SignedIn() override { return signedIn_; }

    // A fresh random player id.
    static std::string NewPlayerId();

private:
    std::shared_ptr<StoredSettings> settings_;
    AccessCodeVerifier verifyAccessCode_;
    bool initialized_ = false;
    std::string playerId_;
    engine::core::Event<> signedIn_;
};

}  // namespace engine::platform::services
