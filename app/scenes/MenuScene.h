#pragma once

#include "app/scenes/FlowScene.h"
#include "app/scenes/GameServices.h"
#include "app/scenes/ShellScene.h"
#include "app/scenes/ui/MainMenuBuilder.h"
#include "app/scenes/ui/SettingsWindowBuilder.h"
#include "app/scenes/ui/ShopWindowBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "kestrune/Ad/Controller/AdMediationController.h"
#include "kestrune/SFX/Controller/AudioSettingsScreen.h"
#include "kestrune/TimeChecker/Controller/DailyTimeChecker.h"
#include "kestrune/TimeChecker/Controller/MinuteTimeChecker.h"
#include "tarvix/Ad/Controller/TarvixAdController.h"
#include "tarvix/Energy/Controller/EnergyController.h"
#include "tarvix/Gold/Controller/GoldController.h"
#include "tarvix/PassiveUpgrade/Controller/PassiveUpgradeController.h"
#include "tarvix/PlayerData/Model/PlayerDataReseter.h"
#include "tarvix/RateUsManager/RateUsManager.h"
#include "tarvix/Stage/Controller/StageController.h"
#include "tarvix/UI/Controller/UIManager.h"

namespace Tarvix::App {

// The menu interface scene "MainMenuUI", loaded beside the game scene, wired as an editor would: on its own
// canvas the main menu (counters, Play, Upgrade, the energy video), the settings window (road reroll, game
// speed, review prompt, progress reset, volume sliders) and the upgrade shop; and the meta game's controllers:
// the UI manager with the soundtracks, energy with its refill checkers, gold, the stage counter, the ad wrapper
// and the game's ad rules, the passive upgrade shop, the progress reset, the review prompt and the audio
// settings. It reaches the game scene's flow and shell through the references it is built with.
class MenuScene {
public:
    // Over the game's canvas, under the shell's.
    static constexpr int CANVAS_SORTING_ORDER = 10;

    engine::core::Ref<engine::ui::Canvas> canvas;
    MainMenu menu;
    SettingsWindow settings;
    ShopWindow shop;
    engine::core::Ref<UI::Controller::UIManager> uiManager;
    engine::core::Ref<Energy::Controller::EnergyController> energy;
    engine::core::Ref<Gold::Controller::GoldController> gold;
    engine::core::Ref<Stage::Controller::StageController> stage;
    engine::core::Ref<Kestrune::TimeChecker::Controller::MinuteTimeChecker> minuteChecker;
    engine::core::Ref<Kestrune::TimeChecker::Controller::DailyTimeChecker> dailyChecker;
    engine::core::Ref<Kestrune::Ad::Controller::AdMediationController> adMediation;
    engine::core::Ref<Ad::Controller::TarvixAdController> ads;
    engine::core::Ref<PassiveUpgrade::Controller::PassiveUpgradeController> upgrades;
    engine::core::Ref<PlayerData::Model::PlayerDataReseter> reseter;
    engine::core::Ref<RateUsManager::RateUsManager> rateUs;
    engine::core::Ref<Kestrune::SFX::Controller::AudioSettingsScreen> audioSettings;

    static MenuScene Build(engine::core::Scene& scene, const GameServices& services, const ShellScene& shell,
                           const FlowScene& flow);
};

}  // namespace Tarvix::App
