/*
 * Checks the picture's dimensions against its bytes before writing, and on reading turns what
 * stb_image decodes into the same tightly packed four-byte rows that At indexes.
 */
#include "engine/render/PngFile.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine::render {

bool PngFile::Write(const std::filesystem::path& file, std::string& error) const {
    // Widening before multiplying keeps large sizes from overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        error = "the picture's size does not match its pixels";
        return false;
    }
    if (stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool PngFile::Read(const std::filesystem::path& file, PngFile& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The last 4 asks for RGBA whatever the file holds, which the copy below relies on.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        error = file.string() + ": " + (stbi_failure_reason() != nullptr ? stbi_failure_reason() : "not a picture");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    stbi_image_free(pixels);
    return true;
}

const std::uint8_t* PngFile::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    // With width 10, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
}

}  // namespace engine::render
