#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Tarvix::App::Balance {

// A folder of its own under the system's temporary folder ($TMPDIR, else /tmp), removed with everything in
// it when this goes.
class TempFolder {
public:
    // A new folder named `prefix` followed by six random characters; nothing, with the reason, when none
    // can be made.
    static std::unique_ptr<TempFolder> Create(const std::string& prefix, std::string& problem);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    explicit TempFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

}  // namespace Tarvix::App::Balance
