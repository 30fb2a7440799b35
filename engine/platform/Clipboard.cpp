/*
 * Copies are stored and counted before any backend write; pasting prefers the backend's reader.
 */
#include "engine/platform/Clipboard.h"

namespace engine::platform {

bool Clipboard::SetText(const std::string& text) {
    text_ = text;
    ++copies_;
    return backend_.write ? backend_.write(text) : true;
}

std::string Clipboard::Text() const { return backend_.read ? backend_.read() : text_; }

}  // namespace engine::platform
