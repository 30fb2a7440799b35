#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/FontAtlas.h"

namespace engine::render {

// The interface's two faces, a regular and a bold one (DejaVu Sans and DejaVu Sans Bold), found by file
// name in the given folders first (the game's own assets) and then under the system's font folders.
// A missing face is replaced by the other one; with neither, text is not drawn (one warning).
class FontSet {
public:
    static constexpr const char* REGULAR_FILE = "DejaVuSans.ttf";
    static constexpr const char* BOLD_FILE = "DejaVuSans-Bold.ttf";

    static std::unique_ptr<FontSet> Find(const std::vector<std::filesystem::path>& folders);
    // The first file of that name in the folders (not below them), then anywhere under the system font
    // folders; empty when there is none.
    static std::filesystem::path Locate(const std::string& fileName, const std::vector<std::filesystem::path>& folders);

    FontAtlas* regular() const { return regular_ ? regular_.get() : bold_.get(); }
    FontAtlas* bold() const { return bold_ ? bold_.get() : regular_.get(); }
    bool empty() const { return !regular_ && !bold_; }

private:
    std::unique_ptr<FontAtlas> regular_;
    std::unique_ptr<FontAtlas> bold_;
};

}  // namespace engine::render
