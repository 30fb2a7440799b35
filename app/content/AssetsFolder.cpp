/*
 * Picks the folder that data assets are read from, asking the environment again on every call and
 * falling back to a path fixed at compile time.
 */
#include "app/content/AssetsFolder.h"

#include <cstdlib>

#ifndef TARVIX_DEFAULT_ASSETS_DIR
#error "TARVIX_DEFAULT_ASSETS_DIR must name the assets folder (app/CMakeLists.txt sets it)"
#endif

namespace Tarvix::App {

std::filesystem::path AssetsFolder::Default() { return TARVIX_DEFAULT_ASSETS_DIR; }

std::filesystem::path AssetsFolder::Path() {
    const char* chosen = std::getenv(ENVIRONMENT_VARIABLE);
    if (chosen != nullptr && *chosen != '\0') return chosen;
    return Default();
}

}  // namespace Tarvix::App
