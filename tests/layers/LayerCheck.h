#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tarvix::Layers::Test {

// The include rule of the source tree: each layer builds only on the layers below it,
// engine/ < kestrune/ < tarvix/ < app/. A lower layer that includes a higher one would drag scene and
// game code into the reusable parts, so every #include of engine/, kestrune/ and tarvix/ is checked.
class LayerCheck {
public:
    struct Violation {
        std::string file;     // relative to the root, with '/' separators
        int line = 0;         // counted from 1
        std::string include;  // as written, with its quotes or angle brackets
        std::string layer;    // the layer of the file ("engine")
        std::string forbidden;  // the layer it reached into ("tarvix")

        // engine/core/World.h:12: #include "tarvix/X.h": engine/ may not include tarvix/
        std::string Describe() const;
    };

    // Every forbidden include below `root`, ordered by file and line.
    static std::vector<Violation> Scan(const std::filesystem::path& root);
};

}  // namespace Tarvix::Layers::Test
