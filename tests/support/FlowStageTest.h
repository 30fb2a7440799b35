#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/FlowSceneFixture.h"

namespace Tarvix::App::Test {

// The stage loop over a serpent that crawls slowly enough never to arrive unless a test makes it.
class FlowStageTest : public testing::Test {
protected:
    FlowSceneFixture f;

    void SetUp() override {
        f.config->MinSpeed = 0.5f;
        f.config->MaxSpeed = 0.5f;
    }

    // A loaded record at `stage` and a running stage of `segments` segments.
    void Play(int stage = 1, int segments = 5) {
        f.defaults->SetGameModel(std::make_shared<Game::Model::GameModel>(stage, f.seed));
        f.config->NumberOfSegments = segments;
        ASSERT_TRUE(f.LoadToMenu());
        f.PressPlay();
        ASSERT_TRUE(f.flow->IsPlaying());
        f.Step();
    }
};

}  // namespace Tarvix::App::Test
