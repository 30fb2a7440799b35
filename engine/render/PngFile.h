#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::render {

// An 8-bit RGBA picture, rows from the top down (as image files keep them), written to and read from PNG
// files (screenshots, and the tests that check them).
struct PngFile {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // False (with the reason in `error`) when the size does not match the pixels or the file cannot be written.
    bool Write(const std::filesystem::path& file, std::string& error) const;
    // False (with the reason) when the file is missing or no picture.
    static bool Read(const std::filesystem::path& file, PngFile& out, std::string& error);

    // The pixel at (x, y) from the top-left corner as four bytes; nothing outside.
    const std::uint8_t* At(int x, int y) const;
};

}  // namespace engine::render
