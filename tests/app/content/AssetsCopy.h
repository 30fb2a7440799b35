#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/content/AssetsFolder.h"
#include "tests/app/content/ScopedAssetsFolder.h"
#include "tests/engine/platform/TempFolder.h"

namespace Tarvix::App::Test {

// A copy of the shipped assets in a temporary folder, which the game reads for the test's length, for breaking
// one file at a time.
class AssetsCopy : public testing::Test {
protected:
    using json = nlohmann::json;

    engine::platform::test::TempFolder folder;
    std::optional<ScopedAssetsFolder> assets;

    void SetUp() override {
        Restore();
        assets.emplace(folder.path().string());
    }
    // Every file as shipped again.
    void Restore() const {
        std::filesystem::copy(AssetsFolder::Default(), folder.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    json Read(const std::string& file) const { return json::parse(std::ifstream(folder / file)); }
    void Write(const std::string& file, const json& value) const { std::ofstream(folder / file) << value.dump(2); }
    void Edit(const std::string& file, const std::function<void(json&)>& change) const {
        json value = Read(file);
        change(value);
        Write(file, value);
    }
    std::string Path(const std::string& file) const { return (folder / file).string(); }
};

}  // namespace Tarvix::App::Test
