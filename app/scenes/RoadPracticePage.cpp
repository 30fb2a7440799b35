/*
 * Connects the settings window's road controls to the practice mode and the clipboard, and keeps
 * the code label and the stage banner in step with the game. Button and field events lead to Copy
 * and Practise, while Update polls the game each frame for the seed and the practice state. The
 * window's parts and the controllers may be absent, so each is checked before use. RoadSeed is the
 * common source of the code shown and the code copied, which keeps the two the same.
 */
#include "app/scenes/RoadPracticePage.h"

#include "engine/core/ReferenceMap.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/KeyboardNavigation.h"
#include "tarvix/Path/Model/RoadCode.h"

namespace Tarvix::App {

using Path::Model::RoadCode;

// The handlers capture `this`, so they are gathered in `subscriptions_` for OnDisable to drop
// together. Without that, enabling the page again would make one click act twice.
void RoadPracticePage::OnEnable() {
    if (auto* copy = window.copyButton.get()) subscriptions_.Add(copy->onClick, [this] { Copy(); });
    if (auto* start = window.practiceButton.get()) subscriptions_.Add(start->onClick, [this] { Practise(); });
    if (auto* field = window.practiceField.get()) {
        // The submitted text is ignored because Practise reads the field itself, so Enter and the
        // button take the same path.
        subscriptions_.Add(field->onSubmit, [this](const std::string&) { Practise(); });
        // A new try clears the last refusal and the last copy's note.
        subscriptions_.Add(field->onChanged, [this](const std::string&) { SetMessage(""); });
    }
}

void RoadPracticePage::OnDisable() { subscriptions_.Clear(); }

// Needs the controller, its data model and the game model in turn. Callers treat 0 as no road, not
// as a code to encode.
int RoadPracticePage::RoadSeed() const {
    const auto* flow = gameController.get();
    if (flow == nullptr || !flow->playerDataModel || !flow->playerDataModel->GameModel()) return 0;
    return flow->playerDataModel->GameModel()->Seed();
}

void RoadPracticePage::Update() {
    // Over the stage while it is played; the end panel carries its own banner.
    const auto* flow = gameController.get();
    const bool practising = practice && practice->IsPracticing() && flow != nullptr && flow->IsPlaying();
    // The banner is touched only when the state flips. `bannerShown_` starts false, so the banner
    // is expected to start hidden.
    if (practising != bannerShown_) {
        bannerShown_ = practising;
        if (auto* banner = stageBanner.get()) banner->SetActive(practising);
    }
    ShowCode();
}

void RoadPracticePage::ShowCode() {
    const int seed = RoadSeed();
    // `shownSeed_` starts at -1, so the first pass writes the label even for seed 0, which shows
    // as "-". A new seed also clears the copy note, which spoke of the previous code.
    if (seed == shownSeed_) return;
    shownSeed_ = seed;
    if (auto* label = window.roadCodeLabel.get()) label->SetText(seed == 0 ? std::string("-") : RoadCode::EncodeGrouped(seed));
    if (auto* note = window.copyNote.get()) note->SetText("");
}

bool RoadPracticePage::Copy() {
    const int seed = RoadSeed();
    if (seed == 0) return false;
    const bool copied = world().System<engine::platform::Clipboard>().SetText(RoadCode::EncodeGrouped(seed));
    if (auto* note = window.copyNote.get()) note->SetText(copied ? SettingsWindowBuilder::COPIED_TEXT : SettingsWindowBuilder::NOT_COPIED_TEXT);
    return copied;
}

void RoadPracticePage::SetMessage(const std::string& text) {
    if (auto* message = window.practiceMessage.get()) message->SetText(text);
}

// A refusal returns before anything is cleared, so the typed code stays for correction. Only a
// started practice empties the field and closes the window.
bool RoadPracticePage::Practise() {
    Game::Controller::PracticeMode* mode = practice.get();
    engine::ui::TextField* field = window.practiceField.get();
    if (mode == nullptr || field == nullptr) return false;
    std::string message;
    if (!mode->Start(field->value(), message)) {
        SetMessage(message);
        return false;
    }
    SetMessage("");
    field->SetValue("");
    auto& keys = world().System<engine::ui::KeyboardNavigation>();
    // Focus is released only if this field holds it, so focus elsewhere is left alone.
    if (keys.focusedField() == field) keys.Focus(nullptr);
    engine::core::GameObject* shown = window.window.get();
    // Closing goes through the close button, and only while the window is on show, since Practise
    // is public and can be called with the window already closed.
    if (engine::ui::Button* close = window.closeButton.get(); close != nullptr && shown != nullptr && shown->activeInHierarchy())
        engine::ui::KeyboardNavigation::Press(*close);
    return true;
}

// The copy constructor copies these references as they are, so a copied page would go on using the
// original's objects without this step. A new reference used by the page needs a line here too.
void RoadPracticePage::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(gameController);
    map.Remap(practice);
    map.Remap(stageBanner);
    for (auto* ref : {&window.copyButton, &window.practiceButton, &window.closeButton}) map.Remap(*ref);
    map.Remap(window.window);
    map.Remap(window.roadCodeLabel);
    map.Remap(window.copyNote);
    map.Remap(window.practiceMessage);
    map.Remap(window.practiceField);
}

}  // namespace Tarvix::App
