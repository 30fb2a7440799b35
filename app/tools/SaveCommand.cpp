/*
 * Judges a saved record by merging it over the default record and collecting the problems met on
 * the way. RunSaveCommand reads both files and hands their texts to CheckSaveText, which touches
 * no files and can be called on its own. Reading failures, parsing problems and exceptions all end
 * as "problem:" lines on out with exit code 1; only a wrong command line is reported on err. Text
 * from outside goes through Printable before it enters a problem line.
 */
#include "app/tools/SaveCommand.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/content/AssetsFolder.h"
#include "kestrune/Utilities/JsonHelper.h"
#include "tarvix/PlayerData/Model/PlayerDataModel.h"

namespace Tarvix::App {

namespace {

constexpr int USABLE = 0;
constexpr int NOT_USABLE = 1;
// A record is a few kilobytes; a file far past that is not one, and is not read whole.
constexpr std::uintmax_t MAX_FILE_BYTES = 64ull * 1024 * 1024;
constexpr const char* DEFAULT_RECORD_ASSET = "player/default-player-data.json";

constexpr const char* USAGE =
    "usage: tarvix-tools save check FILE\n"
    "  reads a saved player record as the game does (merged over the default record), prints the merged record\n"
    "  and every problem met; exit 0 when the game would use the text, 1 when it would not\n";

// Problem lines never carry raw bytes of the input to the terminal.
std::string Printable(const std::string& text) {
    // A line feed becomes \x0a, which also keeps each problem on one line; the two UTF-8 bytes of
    // "é" become \xc3\xa9.
    std::string out;
    // The bytes are taken as unsigned because a negative char would give c >> 4 a negative index
    // into HEX.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            static constexpr char HEX[] = "0123456789abcdef";
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

// On false, problem holds the reason and text is not to be used: after an error in mid-read it may
// hold part of the file.
bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
    std::error_code error;
    // On Linux a folder can be opened as a stream and fails only when read, so it is told apart
    // first. The overloads taking an error code report failure without throwing.
    if (std::filesystem::is_directory(file, error)) {
        problem = "'" + file.string() + "' is a folder, not a file";
        return false;
    }
    // A failure to get the size, as for a missing file, is not reported here; opening the file
    // below decides.
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > MAX_FILE_BYTES) {
        problem = "the file is larger than 64 MiB; no saved record is that large";
        return false;
    }
    // Binary mode keeps the bytes as stored, with no line-end translation on Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "'" + file.string() + "' cannot be read";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        problem = "'" + file.string() + "' could not be read to its end";
        return false;
    }
    return true;
}

}  // namespace

int CheckSaveText(const std::string& text, const std::string& defaultRecordText, std::ostream& out) {
    using Kestrune::Utilities::JsonHelper;
    using Tarvix::PlayerData::Model::PlayerDataModel;

    // Shared because an empty text makes this same object the merged record.
    auto defaults = std::make_shared<PlayerDataModel>();
    std::vector<std::string> defaultProblems;
    JsonHelper::FromJson(defaultRecordText, *defaults, &defaultProblems);
    // A faulty default record ends the check before the text is looked at, and no merged record is
    // printed.
    if (!defaultProblems.empty()) {
        for (const std::string& p : defaultProblems) out << "problem: the default record asset: " << Printable(p) << '\n';
        return NOT_USABLE;
    }
    std::vector<std::string> problems;
    PlayerDataModel probe;
    std::shared_ptr<Kestrune::Utilities::IJsonRecord> merged;
    if (text.empty()) {
        problems.push_back("the text is empty; the game keeps the record it has");
        merged = defaults;
    } else {
        merged = JsonHelper::MergeWithDefault(probe, text, defaults, &problems);
    }
    // The record is printed even when there are problems, and before them; a single problem is
    // enough for exit code 1.
    out << JsonHelper::ToJson(*merged) << '\n';
    for (const std::string& p : problems) out << "problem: " << Printable(p) << '\n';
    return problems.empty() ? USABLE : NOT_USABLE;
}

int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE;
        return USABLE;
    }
    if (args.size() != 2 || args[0] != "check") {
        err << "save: expected \"check FILE\"\n" << USAGE;
        return NOT_USABLE;
    }
    try {
        std::string text;
        std::string problem;
        // FILE is read before the asset, so an unreadable FILE is the problem reported even if the
        // asset is missing too.
        if (!ReadFile(args[1], text, problem)) {
            out << "problem: " << Printable(problem) << '\n';
            return NOT_USABLE;
        }
        std::string defaults;
        if (!ReadFile(AssetsFolder::File(DEFAULT_RECORD_ASSET), defaults, problem)) {
            out << "problem: the default record asset: " << Printable(problem) << '\n';
            return NOT_USABLE;
        }
        return CheckSaveText(text, defaults, out);
    } catch (const std::exception& e) {
        // Nothing here is expected to throw; if something does, the text is reported unusable, never a crash.
        out << "problem: " << Printable(e.what()) << '\n';
        return NOT_USABLE;
    }
}

}  // namespace Tarvix::App
