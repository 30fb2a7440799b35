#include "app/content/AssetFile.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/content/AssetProblems.h"
#include "app/content/ContentError.h"

namespace Tarvix::App {

namespace {

std::string ReadText(const std::filesystem::path& file, const std::string& name) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) throw ContentError(name, "", "no such file");
    if (std::filesystem::is_directory(file, error)) throw ContentError(name, "", "is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) throw ContentError(name, "", "cannot be read");
    return text.str();
}

// "line L, column C" of the character at `offset` (0-based; the end of the text counts as a place).
std::string Place(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    std::size_t lineStart = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    std::size_t column = lineStart == std::string::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Follows the parser through the document to find a member named twice in one object, which JSON
// parsers accept silently by keeping the last one, and to tell where it is.
class DuplicateFieldFinder {
public:
    bool operator()(int, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        bool startsValue = event == Event::value || event == Event::object_start || event == Event::array_start;
        if (startsValue && !frames.empty() && !frames.back().object) ++frames.back().index;
        if (event == Event::object_start || event == Event::array_start) frames.push_back(Frame{event == Event::object_start, {}, 0, {}});
        if ((event == Event::object_end || event == Event::array_end) && !frames.empty()) frames.pop_back();
        if (event == Event::key && !frames.empty()) {
            Frame& object = frames.back();
            object.key = parsed.get<std::string>();
            if (!object.keys.insert(object.key).second) duplicates.push_back(CurrentPath());
        }
        return true;
    }

    // Every member named a second time, in the order of the text.
    std::vector<std::string> duplicates;

private:
    struct Frame {
        bool object;
        std::string key;
        std::size_t index = 0;  // elements of an array seen so far
        std::set<std::string> keys;
    };

    std::string CurrentPath() const {
        std::string path;
        for (const Frame& frame : frames) {
            if (frame.object) path += (path.empty() ? "" : ".") + frame.key;
            else path += "[" + std::to_string(frame.index - 1) + "]";
        }
        return path;
    }

    std::vector<Frame> frames;
};

}  // namespace

AssetFile::AssetFile(const std::filesystem::path& file) : AssetFile(file, nullptr) {}

AssetFile::AssetFile(const std::filesystem::path& file, AssetProblems& problems) : AssetFile(file, &problems) {}

AssetNode AssetFile::Root() const {
    return problems_ != nullptr ? AssetNode(document_, name_, "", *problems_) : AssetNode(document_, name_, "");
}

AssetFile::AssetFile(const std::filesystem::path& file, AssetProblems* problems) : name_(file.string()), problems_(problems) {
    const std::string text = ReadText(file, name_);
    DuplicateFieldFinder finder;
    try {
        document_ = nlohmann::json::parse(text, std::ref(finder));
    } catch (const nlohmann::json::parse_error& error) {
        throw ContentError(name_, "", "malformed JSON at " + Place(text, error.byte == 0 ? 0 : error.byte - 1));
    } catch (const nlohmann::json::exception& error) {
        // A number beyond what a double holds, for one: the parser names it.
        std::string reason = error.what();
        std::size_t tagEnd = reason.find("] ");
        throw ContentError(name_, "", "malformed JSON: " + (tagEnd == std::string::npos ? reason : reason.substr(tagEnd + 2)));
    }
    for (const std::string& field : finder.duplicates) {
        if (problems_ == nullptr) throw ContentError(name_, field, "is given twice");
        problems_->Add(name_, field, "is given twice");
    }
}

}  // namespace Tarvix::App
