#pragma once

namespace engine::path {

// Where a curve may lie: anywhere, or flattened onto the x-y or the x-z plane.
enum class PathSpace { xyz, xy, xz };

}  // namespace engine::path
