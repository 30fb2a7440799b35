/*
 * Signs a player in and holds the current id, all within the call itself. InitializeServices must
 * run first, or both sign-ins return a failed task. Each sign-in sets playerId_ before raising
 * signedIn_, so a handler that asks for PlayerId gets the new id. A refused sign-in leaves the
 * earlier player in place.
 */
#include "engine/platform/services/LocalAuthenticationService.h"

#include <random>

#include "engine/platform/services/PlayerIdentity.h"

namespace engine::platform::services {

using engine::core::Task;

LocalAuthenticationService::LocalAuthenticationService(std::shared_ptr<StoredSettings> settings,
                                                       AccessCodeVerifier verifyAccessCode)
    : settings_(std::move(settings)), verifyAccessCode_(std::move(verifyAccessCode)) {}

// Four 32-bit draws give eight hex digits each, 32 characters in all, which IsValidPlayerId
// accepts. Digits come out lowest first: a draw of 0x1F adds "f1000000".
std::string LocalAuthenticationService::NewPlayerId() {
    std::random_device device;
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t bits = device();
        for (int n = 0; n < 8; ++n, bits >>= 4) id += HEX[bits & 0xF];
    }
    return id;
}

Task<void> LocalAuthenticationService::InitializeServices() {
    initialized_ = true;
    return Task<void>::Completed();
}

Task<void> LocalAuthenticationService::SignInAnonymously() {
    if (!initialized_) return Task<void>::FromError("the services have not been initialised");
    std::string id = settings_ ? settings_->GetString(PLAYER_ID_KEY) : std::string();
    // A missing or unusable stored id is replaced; without settings_ the new id lasts only until
    // the next sign-in.
    if (!IsValidPlayerId(id)) {
        id = NewPlayerId();
        if (settings_) {
            settings_->SetString(PLAYER_ID_KEY, id);
            settings_->Save();
        }
    }
    playerId_ = id;
    signedIn_.Invoke();
    return Task<void>::Completed();
}

Task<void> LocalAuthenticationService::SignInWithGooglePlayGames(const std::string& accessCode) {
    if (!initialized_) return Task<void>::FromError("the services have not been initialised");
    if (!verifyAccessCode_) return Task<void>::FromError("game services are not available on this device");
    // An empty code never reaches the verifier.
    std::optional<std::string> player = accessCode.empty() ? std::nullopt : verifyAccessCode_(accessCode);
    if (!player || !IsValidPlayerId(*player)) return Task<void>::FromError("the access code was refused");
    playerId_ = *player;
    signedIn_.Invoke();
    return Task<void>::Completed();
}

// Keeping the stored id lets the next anonymous sign-in return the same player.
void LocalAuthenticationService::SignOut(bool clearCredentials) {
    playerId_.clear();
    if (clearCredentials && settings_) settings_->DeleteKey(PLAYER_ID_KEY);
}

}  // namespace engine::platform::services
