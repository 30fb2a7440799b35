/*
 * Builds the text and the problem list of a content error. The constructor for a single problem
 * delegates to the one for a list, which passes its input through AtLeastOne, so what() and the
 * accessors that read the first problem have an entry to work with.
 */
#include "app/content/ContentError.h"

#include <utility>

namespace Tarvix::App {

namespace {

std::string Lines(const std::vector<ContentError::Problem>& problems) {
    std::string text;
    for (const ContentError::Problem& problem : problems) text += (text.empty() ? "" : "\n") + problem.Message();
    return text;
}

std::vector<ContentError::Problem> AtLeastOne(std::vector<ContentError::Problem> problems) {
    // An error that names no problem would read as an empty line; it still says something went wrong.
    if (problems.empty()) problems.push_back({"", "", "the data assets cannot be used"});
    return problems;
}

}  // namespace

std::string ContentError::Problem::Message() const {
    std::string place = file;
    if (!field.empty()) place += (place.empty() ? "" : ": ") + field;
    return place.empty() ? reason : place + ": " + reason;
}

ContentError::ContentError(std::string file, std::string field, std::string reason)
    : ContentError(std::vector<Problem>{{std::move(file), std::move(field), std::move(reason)}}) {}

// The base class is initialised before the member, so the message is made from a copy and only
// then is the list moved into problems_.
ContentError::ContentError(std::vector<Problem> problems)
    : std::runtime_error(Lines(AtLeastOne(problems))), problems_(AtLeastOne(std::move(problems))) {}

}  // namespace Tarvix::App
