#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace Tarvix::App::Balance {

// A file the report is written to. It is checked before any game runs, so a name that cannot be written is
// refused at once rather than after the runs; a file it made for the check and never wrote is removed again.
class ReportFile {
public:
    // The file `name` opened for writing without emptying it yet; nothing, with the reason, when it cannot be.
    static std::unique_ptr<ReportFile> Open(const std::string& name, std::string& problem);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Replaces what the file held with what `write` puts out; false, with the reason on `err`, when it did
    // not all get into the file.
    bool Write(const std::function<void(std::ostream&)>& write, std::ostream& err);

private:
    ReportFile(std::string name, bool made) : name_(std::move(name)), made_(made) {}
    std::string name_;
    bool made_;
    bool written_ = false;
};

}  // namespace Tarvix::App::Balance
