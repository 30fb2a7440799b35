#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/content/AssetNode.h"

namespace Tarvix::App {

// A data asset read from disk and parsed as JSON. A file that is missing, cannot be read, is not
// JSON or names a field twice in one object throws ContentError naming the file (and the field).
// The nodes it hands out point into it: it stays where it is.
class AssetFile {
public:
    explicit AssetFile(const std::filesystem::path& file);
    AssetFile(const AssetFile&) = delete;
    AssetFile& operator=(const AssetFile&) = delete;

    const std::string& Name() const { return name_; }
    AssetNode Root() const { return AssetNode(document_, name_, ""); }

private:
    std::string name_;
    nlohmann::json document_;
};

}  // namespace Tarvix::App
