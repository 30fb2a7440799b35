#pragma once

#include <string>

#include "app/scenes/ui/SettingsWindowBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tarvix/Game/Controller/GameController.h"
#include "tarvix/Game/Controller/PracticeMode.h"

namespace Tarvix::App {

// The settings window's "ROAD" page at work: it shows the code of the road the next stage plays (the practised one
// during a practice), copies it to the clipboard with "COPY", and starts the practice of a typed code with
// "PRACTICE" or Enter in the field, closing the window; a code that is refused stays in the field with the reason
// under it. It also shows the practice banner over the stage while a practice is played.
class RoadPracticePage : public engine::core::Component {
public:
    engine::core::Ref<Game::Controller::GameController> gameController;
    engine::core::Ref<Game::Controller::PracticeMode> practice;
    engine::core::Ref<engine::core::GameObject> stageBanner;
    SettingsWindow window;

    RoadPracticePage() = default;
    RoadPracticePage(const RoadPracticePage& other)
        : Component(other), gameController(other.gameController), practice(other.practice), stageBanner(other.stageBanner),
          window(other.window) {}
    RoadPracticePage& operator=(const RoadPracticePage&) = delete;

    // The seed of the road the next (or current) stage plays; 0 when there is none yet.
    int RoadSeed() const;
    // Copies the shown code; false when there is none or the system refused it.
    bool Copy();
    // Starts the practice of the field's code; false with the reason shown when refused.
    bool Practise();

    void Update() override;
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCode();
    void SetMessage(const std::string& text);

    // The seed whose code the page shows: the label is written only when it changes.
    int shownSeed_ = -1;
    bool bannerShown_ = false;
    engine::core::Subscriptions subscriptions_;
};

}  // namespace Tarvix::App
