#include "app/game/GameApp.h"

#include <cstdio>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Tarvix::App {

int GameApp::Run(std::ostream& out, std::ostream& err) {
    if (!options_.headless) {
        err << "tarvix: the window is not available in this build yet; running the headless frame loop.\n";
    }
    return RunHeadless(out, err);
}

int GameApp::RunHeadless(std::ostream& out, std::ostream&) {
    engine::core::World world;
    engine::core::FrameLoop loop(world);
    loop.RunFrames(options_.frames);
    out << "{\"frames\":" << world.time().frameCount << ",\"time\":" << world.time().time << "}\n";
    return 0;
}

}  // namespace Tarvix::App
