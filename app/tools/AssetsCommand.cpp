/*
 * Checks a folder of data assets and turns the outcome into printed lines and an exit code. The
 * arguments are settled first, then the whole check runs and gathers its problems, and only after
 * that is the report written, so a check that stops early leaves nothing on the normal output.
 * Text taken from assets, paths and exceptions goes through an escaping helper before it is
 * printed.
 */
#include "app/tools/AssetsCommand.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "app/cli/OutputCheck.h"
#include "app/content/AssetsFolder.h"
#include "app/content/ContentCheck.h"

namespace Tarvix::App {

namespace {

constexpr int NO_PROBLEM = 0;
// Also returned when the check itself stops on an exception, so 1 does not by itself mean that
// problem lines were printed.
constexpr int PROBLEMS = 1;
constexpr int BAD_USAGE = 2;

constexpr const char* USAGE =
    "usage: tarvix-tools assets check [DIR]\n"
    "  checks every data asset of DIR (default: the game's assets folder) as the game loads it and prints\n"
    "  every problem, one per line (\"<file>: <field>: <what is wrong>\"), then a summary line;\n"
    "  exit 0 without a problem, 1 with one\n";

// A problem quotes the asset's own text; control characters in it reach the terminal escaped.
std::string Printable(const std::string& text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    // Reading bytes as unsigned keeps those from 0x80 up positive, so they pass the test below and
    // UTF-8 text comes through unchanged.
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        // A line feed, 0x0A, becomes the four characters \x0a, so a problem whose text contains
        // one still fills a single line.
        out += "\\x";
        out += HEX[c >> 4];
        out += HEX[c & 0xF];
    }
    return out;
}

// Only 1 takes the singular: "1 file", but "0 files" and "2 files".
std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

int RunAssetsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE;
        return OutputCheck::Flush(out, err, "assets") ? NO_PROBLEM : OutputCheck::WRITE_FAILED;
    }
    // The emptiness test has to come first, as it guards the reading of args[0].
    if (args.empty() || args[0] != "check" || args.size() > 2) {
        err << "assets: expected \"check [DIR]\"\n" << USAGE;
        return BAD_USAGE;
    }
    const std::filesystem::path folder = args.size() == 2 ? std::filesystem::path(args[1]) : AssetsFolder::Path();
    std::error_code error;
    // The overload with an error code does not throw; a path that is missing or cannot be examined
    // gives false and ends as bad usage.
    if (!std::filesystem::is_directory(folder, error)) {
        err << "assets: " << Printable(folder.string()) << " is not a folder\n" << USAGE;
        return BAD_USAGE;
    }

    std::vector<ContentError::Problem> problems;
    try {
        problems = ContentCheck::Run(folder);
    } catch (const std::exception& e) {
        // Every fault of an asset is a problem line; anything else is reported as it is, never a crash.
        err << "assets: the check stopped: " << Printable(e.what()) << '\n';
        return PROBLEMS;
    }
    // A set, because one file can have several problems: three problems in two files are summed up
    // as "3 problems in 2 files". Files without a problem are not counted.
    std::set<std::string> files;
    for (const ContentError::Problem& problem : problems) {
        out << Printable(problem.Message()) << '\n';
        files.insert(problem.file);
    }
    if (problems.empty())
        out << "no problems in " << Printable(folder.string()) << '\n';
    else
        out << Counted(problems.size(), "problem", "problems") << " in " << Counted(files.size(), "file", "files") << " of "
            << Printable(folder.string()) << '\n';
    // A failed write outranks the result of the check, so a report that was cut short cannot end
    // with the code for no problems.
    if (!OutputCheck::Flush(out, err, "assets")) return OutputCheck::WRITE_FAILED;
    return problems.empty() ? NO_PROBLEM : PROBLEMS;
}

}  // namespace Tarvix::App
