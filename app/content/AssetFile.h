#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/content/AssetNode.h"

namespace Tarvix::App {

class AssetProblems;

// A data asset read from disk and parsed as JSON. A file that is missing, cannot be read or is not
// JSON throws ContentError naming the file; one that names a field twice in one object throws it
// naming the field. The nodes it hands out point into it: it stays where it is.
//
// Opened with a collector, its nodes record what is wrong instead of throwing (see AssetNode), and
// every field named twice is recorded while the walk goes on with the last of them.
class AssetFile {
public:
    explicit AssetFile(const std::filesystem::path& file);
    AssetFile(const std::filesystem::path& file, AssetProblems& problems);
    AssetFile(const AssetFile&) = delete;
    AssetFile& operator=(const AssetFile&) = delete;

    const std::string& Name() const { return name_; }
    AssetNode Root() const;

private:
    AssetFile(const std::filesystem::path& file, AssetProblems* problems);

    std::string name_;
    nlohmann::json document_;
    AssetProblems* problems_ = nullptr;
};

}  // namespace Tarvix::App
