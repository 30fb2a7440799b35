#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvix::App {

// The rewarded video as the window shows it: over everything, an opaque cover taking every press, a "video"
// panel with a turning reel, the seconds left in large digits, a bar filling as it plays and a close button in
// the top corner of the safe area. Hidden until a video plays.
struct VideoOverlayScreen {
    engine::core::Ref<engine::ui::Canvas> canvas;
    // Carries the playback; stays active.
    engine::core::Ref<engine::core::GameObject> root;
    // Shown while a video plays.
    engine::core::Ref<engine::core::GameObject> overlay;
    engine::core::Ref<engine::ui::Text> countdownText;
    engine::core::Ref<engine::ui::Image> progress;
    engine::core::Ref<engine::ui::RectTransform> reel;
    engine::core::Ref<engine::ui::Button> closeButton;
};

class VideoOverlayBuilder {
public:
    // Over the shell's canvas.
    static constexpr int CANVAS_SORTING_ORDER = 30;
    static inline const std::string TITLE_TEXT = "REWARDED VIDEO";
    static inline const std::string HINT_TEXT = "Watch to the end for your reward";

    static VideoOverlayScreen Build(engine::core::Scene& scene);
};

}  // namespace Tarvix::App
