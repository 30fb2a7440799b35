#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tarvix/Player/Damage/Model/DamageTypeStrategy.h"

namespace Tarvix::App {

// The damage types' data asset: an object naming the colour of each of the seven types, all of them and
// nothing else. A broken one throws one ContentError listing every problem, each naming the file, the
// field and what is wrong.
class DamageTypesAsset {
public:
    static constexpr std::array<const char*, 7> NAMES = {"attack", "fairy", "fire", "ice", "lightning", "poison", "wind"};

    static DamageTypesAsset Load(const std::filesystem::path& file);

    // The type of a name of NAMES, or null.
    std::shared_ptr<const Player::Damage::Model::DamageTypeStrategy> Find(const std::string& name) const;
    // The name of a type of this asset, or "".
    std::string NameOf(const Player::Damage::Interface::IDamageTypeStrategy* type) const;
    // "attack, fairy, ..." for messages.
    static std::string KnownNames();
    // Whether `name` is one of NAMES.
    static bool IsKnown(const std::string& name);

private:
    std::vector<std::shared_ptr<Player::Damage::Model::DamageTypeStrategy>> types;
};

}  // namespace Tarvix::App
