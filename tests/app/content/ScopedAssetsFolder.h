#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/content/AssetsFolder.h"

namespace Tarvix::App::Test {

// Points TARVIX_ASSETS_DIR at a folder for as long as it lives, then puts back what was there.
class ScopedAssetsFolder {
public:
    explicit ScopedAssetsFolder(const std::string& folder) {
        if (const char* old = std::getenv(AssetsFolder::ENVIRONMENT_VARIABLE)) previous = old;
        setenv(AssetsFolder::ENVIRONMENT_VARIABLE, folder.c_str(), 1);
    }
    ~ScopedAssetsFolder() {
        if (previous) setenv(AssetsFolder::ENVIRONMENT_VARIABLE, previous->c_str(), 1);
        else unsetenv(AssetsFolder::ENVIRONMENT_VARIABLE);
    }
    ScopedAssetsFolder(const ScopedAssetsFolder&) = delete;
    ScopedAssetsFolder& operator=(const ScopedAssetsFolder&) = delete;

private:
    std::optional<std::string> previous;
};

}  // namespace Tarvix::App::Test
