#include "app/content/ContentError.h"

#include <utility>

namespace Tarvix::App {

namespace {

std::string Message(const std::string& file, const std::string& field, const std::string& reason) {
    return field.empty() ? file + ": " + reason : file + ": " + field + ": " + reason;
}

}  // namespace

ContentError::ContentError(std::string file, std::string field, std::string reason)
    : std::runtime_error(Message(file, field, reason)),
      file_(std::move(file)),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

}  // namespace Tarvix::App
