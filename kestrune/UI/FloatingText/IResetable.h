#pragma once

namespace Kestrune::UI::FloatingText {

// Part of a pooled follower that must forget its last use when the follower returns to its pool.
class IResetable {
public:
    virtual ~IResetable() = default;
    virtual void Reset() = 0;
};

}  // namespace Kestrune::UI::FloatingText
