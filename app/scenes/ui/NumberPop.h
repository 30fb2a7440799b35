#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace Tarvix::App {

// Makes a number pop when it changes: the text on the same object grows to `scale` and settles back over
// `seconds` of real time (a counter changed while the game is paused pops too). The first text it sees is
// taken as it stands.
class NumberPop : public engine::core::Component {
public:
    float seconds = 0.28f;
    float scale = 1.3f;

    bool IsPopping() const { return elapsed_ < seconds; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string shown_;
    float elapsed_ = 1e9f;
};

}  // namespace Tarvix::App
