#include "tests/layers/LayerCheck.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <regex>
#include <string_view>

namespace Tarvix::Layers::Test {

namespace {

// From the bottom up; a layer may include its own folder and those before it.
constexpr std::array<std::string_view, 4> LAYERS = {"engine", "kestrune", "tarvix", "app"};
constexpr std::array<std::string_view, 6> SOURCE_EXTENSIONS = {".h", ".hpp", ".cpp", ".cc", ".inl", ".ipp"};

std::optional<std::size_t> RankOf(std::string_view folder) {
    for (std::size_t i = 0; i < LAYERS.size(); ++i)
        if (LAYERS[i] == folder) return i;
    return std::nullopt;
}

bool IsSource(const std::filesystem::path& file) {
    return std::find(SOURCE_EXTENSIONS.begin(), SOURCE_EXTENSIONS.end(), file.extension().string()) !=
           SOURCE_EXTENSIONS.end();
}

// The top folder of the tree that `include` names, seen from `file` (both relative to the root). Includes
// are found from the root (the one include folder of every target) unless they start with ./ or ../.
std::string TargetLayer(const std::filesystem::path& file, const std::string& include) {
    std::filesystem::path target(include);
    if (include.rfind("./", 0) == 0 || include.rfind("../", 0) == 0)
        target = (file.parent_path() / target).lexically_normal();
    return target.begin() == target.end() ? std::string() : target.begin()->string();
}

}  // namespace

std::string LayerCheck::Violation::Describe() const {
    return file + ":" + std::to_string(line) + ": #include " + include + ": " + layer + "/ may not include " +
           forbidden + "/";
}

std::vector<LayerCheck::Violation> LayerCheck::Scan(const std::filesystem::path& root) {
    // #include "x" or #include <x>, with any spacing; a commented-out line does not start with '#'.
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::vector<Violation> found;
    for (std::size_t rank = 0; rank + 1 < LAYERS.size(); ++rank) {
        const std::filesystem::path folder = root / LAYERS[rank];
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            const std::filesystem::path relative = entry.path().lexically_relative(root);
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch match;
                if (!std::regex_search(text, match, INCLUDE)) continue;
                const std::string path = match[2].str();
                std::optional<std::size_t> target = RankOf(TargetLayer(relative, path));
                if (!target || *target <= rank) continue;
                const std::string written = match[1] == "<" ? "<" + path + ">" : "\"" + path + "\"";
                found.push_back({relative.generic_string(), line, written, std::string(LAYERS[rank]),
                                 std::string(LAYERS[*target])});
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const Violation& a, const Violation& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return found;
}

}  // namespace Tarvix::Layers::Test
