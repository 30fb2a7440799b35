/*
 * Finds the two font files by name and loads each into its own atlas. Find asks Locate for a path
 * per face and always returns a set, which may hold one face or none.
 */
#include "engine/render/FontSet.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine::render {

namespace fs = std::filesystem;

fs::path FontSet::Locate(const std::string& fileName, const std::vector<fs::path>& folders) {
    // The error-code overloads keep a missing or unreadable folder from throwing; it just counts
    // as no match.
    std::error_code ec;
    for (const fs::path& folder : folders)
        if (fs::is_regular_file(folder / fileName, ec)) return folder / fileName;
    // The first root lies inside the second, so the usual place is checked directly before the
    // whole tree is walked.
    for (const char* root : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (fs::is_regular_file(fs::path(root) / fileName, ec)) return fs::path(root) / fileName;
        if (!fs::is_directory(root, ec)) continue;
        // A walking error ends the search of this root only; the next root is still tried.
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
    }
    return {};
}

std::unique_ptr<FontSet> FontSet::Find(const std::vector<fs::path>& folders) {
    auto set = std::make_unique<FontSet>();
    if (fs::path p = Locate(REGULAR_FILE, folders); !p.empty()) set->regular_ = FontAtlas::Load(p);
    if (fs::path p = Locate(BOLD_FILE, folders); !p.empty()) set->bold_ = FontAtlas::Load(p);
    if (set->empty())
        engine::core::Log::Warning("No interface font found ({} or {}, Debian package fonts-dejavu-core); texts are not drawn.",
                                   REGULAR_FILE, BOLD_FILE);
    return set;
}

}  // namespace engine::render
