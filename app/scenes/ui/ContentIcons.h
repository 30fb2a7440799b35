#pragma once

#include <string>

namespace Tarvix::App {

// The interface atlas's icon for a picture name of the game's content (skills, in-run attributes, passive
// upgrades): by the damage type or the attribute the name mentions, so a new skill of a known type gets its
// type's icon without a picture of its own. Null for a name that mentions none of them.
class ContentIcons {
public:
    static const char* For(const std::string& pictureName);
};

}  // namespace Tarvix::App
