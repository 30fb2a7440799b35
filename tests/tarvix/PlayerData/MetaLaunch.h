/*
 * Builds one running game session for tests of energy, gold, timed rewards and ads, adding them to
 * the saving set-up it inherits. The constructor makes the text views first, then puts all
 * controllers on one inactive object, connects them to the shared player record, the save
 * controller and each other, and activates the object last. Tests then move the clock or change
 * the record, and read what the player would see through Shown.
 */
#pragma once

// A launch with the meta side on top of the saving side: energy, gold, the two time checkers, the ad wrapper
// over the ad stand-in and the game's ad rules, on a clock the test moves.
#include <memory>
#include <string>

#include "engine/platform/services/AdSdkStandIn.h"
#include "engine/platform/services/Clock.h"
#include "engine/ui/Text.h"
#include "kestrune/Ad/Controller/AdMediationController.h"
#include "kestrune/TimeChecker/Controller/DailyTimeChecker.h"
#include "kestrune/TimeChecker/Controller/MinuteTimeChecker.h"
#include "kestrune/UI/Resource/View/ResourceView.h"
#include "tarvix/Ad/Controller/TarvixAdController.h"
#include "tarvix/Energy/Controller/EnergyController.h"
#include "tarvix/Gold/Controller/GoldController.h"
#include "tests/tarvix/PlayerData/SaveLaunch.h"

namespace Tarvix::PlayerData::Test {

// The raw pointers refer to components that live in the inherited world, so they are valid only as
// long as this launch and its objects exist. Nothing here deletes them.
struct MetaLaunch : SaveLaunch {
    using ResourceView = Kestrune::UI::Resource::View::ResourceView;

    // Starts at the present time cut down to whole seconds, so no fraction of a second gets into
    // the tests' time sums. Energy and both time checkers share this one clock, so moving it moves
    // them together.
    std::shared_ptr<engine::platform::services::ManualClock> clock = std::make_shared<engine::platform::services::ManualClock>(
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    std::shared_ptr<engine::platform::services::AdSdkStandIn> sdk;
    Tarvix::Energy::Controller::EnergyController* energy = nullptr;
    Tarvix::Gold::Controller::GoldController* gold = nullptr;
    Kestrune::TimeChecker::Controller::MinuteTimeChecker* minute = nullptr;
    Kestrune::TimeChecker::Controller::DailyTimeChecker* daily = nullptr;
    Kestrune::Ad::Controller::AdMediationController* ads = nullptr;
    Tarvix::Ad::Controller::TarvixAdController* adRules = nullptr;
    ResourceView* energyView = nullptr;
    ResourceView* countdownView = nullptr;
    ResourceView* goldView = nullptr;
    ResourceView* adsView = nullptr;

    MetaLaunch(const std::filesystem::path& folder, std::shared_ptr<engine::platform::services::ICloudSave> cloudStore,
               engine::platform::services::AdPolicy policy = engine::platform::services::AdPolicy::AlwaysFinish)
        : SaveLaunch(folder, std::move(cloudStore)),
          sdk(std::make_shared<engine::platform::services::AdSdkStandIn>(world, policy)) {
        energyView = &View("Energy");
        countdownView = &View("Countdown");
        goldView = &View("Gold");
        adsView = &View("Ads");
        auto& meta = world.CreateGameObject("Meta");
        // The object must be inactive while the components are added, because each one needs
        // fields that are set only after AddComponent returns. Activating it earlier would start
        // controllers without a record, clock or view.
        meta.SetActive(false);
        energy = &meta.AddComponent<Tarvix::Energy::Controller::EnergyController>();
        energy->playerData = live;
        energy->cloudSaveController = save;
        energy->energyView = energyView;
        energy->regenCountdownView = countdownView;
        energy->clock = clock;
        gold = &meta.AddComponent<Tarvix::Gold::Controller::GoldController>();
        gold->playerData = live;
        gold->cloudSaveController = save;
        gold->goldView = goldView;
        minute = &meta.AddComponent<Kestrune::TimeChecker::Controller::MinuteTimeChecker>();
        minute->playerData = live;
        minute->cloudSaveController = save;
        // A test has to move the clock by 18 minutes to complete one interval of this checker.
        minute->timeIntervalInMinutes = 18.0f;
        minute->clock = clock;
        daily = &meta.AddComponent<Kestrune::TimeChecker::Controller::DailyTimeChecker>();
        daily->playerData = live;
        daily->cloudSaveController = save;
        daily->clock = clock;
        ads = &meta.AddComponent<Kestrune::Ad::Controller::AdMediationController>();
        ads->sdk = sdk;
        ads->androidAppKey = "test-app-key";
        ads->adTypes = {Kestrune::Ad::Enum::adType::Interstitial, Kestrune::Ad::Enum::adType::RewardedVideo};
        // Added last, since it takes the ad and energy controllers made above.
        adRules = &meta.AddComponent<Tarvix::Ad::Controller::TarvixAdController>();
        adRules->playerData = live;
        adRules->adMediationController = ads;
        adRules->energyController = energy;
        adRules->cloudSaveController = save;
        adRules->availableAdsView = adsView;
        // From here on the controllers run, with all their references in place.
        meta.SetActive(true);
    }

    // Gives each view its own text component, so that a test can read every value separately. The
    // returned reference points to a component of the world.
    ResourceView& View(const std::string& name) {
        auto& o = world.CreateGameObject(name);
        auto& text = o.AddComponent<engine::ui::Text>();
        auto& view = o.AddComponent<ResourceView>();
        view.resourceText = &text;
        return view;
    }
    // Returns the text as displayed, so a test checks that a change reached the view and not just
    // the record.
    static std::string Shown(const ResourceView* view) { return view->resourceText->text(); }
};

}  // namespace Tarvix::PlayerData::Test
