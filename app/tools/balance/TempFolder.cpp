/*
 * Makes a uniquely named folder with mkdtemp and ties its life to an object, whose destructor
 * deletes the tree.
 */
#include "app/tools/balance/TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Tarvix::App::Balance {

std::unique_ptr<TempFolder> TempFolder::Create(const std::string& prefix, std::string& problem) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        problem = "no temporary folder: " + error.message();
        return nullptr;
    }
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder readable by its owner alone, with a name nobody else can take first.
    if (mkdtemp(name.data()) == nullptr) {
        problem = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<TempFolder>(new TempFolder(name.data()));
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace Tarvix::App::Balance
