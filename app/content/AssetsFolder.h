#pragma once

#include <filesystem>

namespace Tarvix::App {

// Where the data assets are: the folder named by the environment variable TARVIX_ASSETS_DIR when it
// is set and not empty, else the assets/ folder of the source tree the program was built from.
class AssetsFolder {
public:
    static constexpr const char* ENVIRONMENT_VARIABLE = "TARVIX_ASSETS_DIR";

    static std::filesystem::path Path();
    // A file inside the folder, e.g. File("serpent/serpent.json").
    static std::filesystem::path File(const std::filesystem::path& relative) { return Path() / relative; }
    // The built-in folder, whatever the environment says.
    static std::filesystem::path Default();
};

}  // namespace Tarvix::App
