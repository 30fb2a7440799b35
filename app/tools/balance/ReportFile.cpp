/*
 * Guards the output file of a report in two steps. Open proves that the name can be written and
 * remembers whether the check itself created the file; Write later empties the file and fills it.
 * The destructor uses both facts to decide whether an unused file has to go.
 */
#include "app/tools/balance/ReportFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace Tarvix::App::Balance {

std::unique_ptr<ReportFile> ReportFile::Open(const std::string& name, std::string& problem) {
    std::error_code error;
    // Must be asked before the stream below is opened, because opening creates a missing file.
    const bool existed = std::filesystem::exists(name, error);
    if (std::filesystem::is_directory(name, error)) {
        problem = "\"" + name + "\" is a folder";
        return nullptr;
    }
    // Appending leaves an earlier report whole until the new one is ready to take its place.
    std::ofstream check(name, std::ios::binary | std::ios::app);
    if (!check) {
        problem = "\"" + name + "\" cannot be written: " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<ReportFile>(new ReportFile(name, !existed));
}

ReportFile::~ReportFile() {
    std::error_code ignored;
    if (made_ && !written_) std::filesystem::remove(name_, ignored);
}

bool ReportFile::Write(const std::function<void(std::ostream&)>& write, std::ostream& err) {
    // Set before anything is written, so that even a failed write leaves its partial file in
    // place, as the message below says.
    written_ = true;
    std::ofstream file(name_, std::ios::binary | std::ios::trunc);
    if (file) write(file);
    // Buffered data may fail only on its way to the disk, so the stream is checked after the flush
    // and again after the close.
    file.flush();
    if (file) {
        file.close();
        if (file) return true;
    }
    err << "balance: could not write \"" << name_ << "\"; what was written is incomplete\n";
    return false;
}

}  // namespace Tarvix::App::Balance
