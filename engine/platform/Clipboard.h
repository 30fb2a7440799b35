#pragma once

#include <functional>
#include <string>

#include "engine/core/FramePhase.h"
#include "engine/core/WorldSystem.h"

namespace engine::core {
class World;
}

namespace engine::platform {

// The desktop's clipboard for the world: a window hands it the system's (SetBackend); without one (headless,
// tests) copying keeps the text here only, and pasting gives what was last copied.
class Clipboard : public engine::core::WorldSystem {
public:
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Input;

    struct Backend {
        std::function<bool(const std::string&)> write;
        std::function<std::string()> read;
    };

    explicit Clipboard(engine::core::World&) {}
    void Step(engine::core::World&) override {}

    void SetBackend(Backend backend) { backend_ = std::move(backend); }
    // False when the system's clipboard refused the text (it is still kept here).
    bool SetText(const std::string& text);
    std::string Text() const;
    // Times a text was copied (for the interface's "Copied" note and for tests).
    int copies() const { return copies_; }

private:
    Backend backend_;
    std::string text_;
    int copies_ = 0;
};

}  // namespace engine::platform
