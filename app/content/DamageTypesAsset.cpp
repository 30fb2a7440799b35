/*
 * Loads one damage type per entry of NAMES, each with the colour its field gives, and looks them
 * up by name or by object. The types carry no name of their own here: position i in `types`
 * belongs to NAMES[i], and Load, Find and NameOf all depend on that.
 */
#include "app/content/DamageTypesAsset.h"

#include <algorithm>

#include "app/content/AssetFile.h"
#include "app/content/AssetNode.h"
#include "app/content/AssetProblems.h"
#include "tarvix/Player/Damage/Model/AttackDamageStrategy.h"
#include "tarvix/Player/Damage/Model/FairyDamageStrategy.h"
#include "tarvix/Player/Damage/Model/FireDamageStrategy.h"
#include "tarvix/Player/Damage/Model/IceDamageStrategy.h"
#include "tarvix/Player/Damage/Model/LightningDamageStrategy.h"
#include "tarvix/Player/Damage/Model/PoisonDamageStrategy.h"
#include "tarvix/Player/Damage/Model/WindDamageStrategy.h"

namespace Tarvix::App {

using namespace Tarvix::Player::Damage::Model;

namespace {

// The cases must follow the order of NAMES, since Load passes the position in that array. Index 6
// and anything above it give the wind type, so a further name needs its own case here and a place
// in the ExpectObject list.
std::shared_ptr<DamageTypeStrategy> Make(std::size_t index, engine::math::Color colour) {
    switch (index) {
        case 0: return std::make_shared<AttackDamageStrategy>(colour);
        case 1: return std::make_shared<FairyDamageStrategy>(colour);
        case 2: return std::make_shared<FireDamageStrategy>(colour);
        case 3: return std::make_shared<IceDamageStrategy>(colour);
        case 4: return std::make_shared<LightningDamageStrategy>(colour);
        case 5: return std::make_shared<PoisonDamageStrategy>(colour);
        default: return std::make_shared<WindDamageStrategy>(colour);
    }
}

}  // namespace

DamageTypesAsset DamageTypesAsset::Load(const std::filesystem::path& file) {
    AssetProblems problems;
    DamageTypesAsset loaded;
    problems.Collect([&] {
        AssetFile asset(file, problems);
        AssetNode root = asset.Root();
        root.ExpectObject({NAMES[0], NAMES[1], NAMES[2], NAMES[3], NAMES[4], NAMES[5], NAMES[6]});
        for (std::size_t i = 0; i < NAMES.size(); ++i) loaded.types.push_back(Make(i, root.Field(NAMES[i]).Colour()));
    });
    // Runs before the return, so a partly filled list of types is not handed out.
    problems.ThrowIfAny();
    return loaded;
}

bool DamageTypesAsset::IsKnown(const std::string& name) {
    return std::find(NAMES.begin(), NAMES.end(), name) != NAMES.end();
}

std::shared_ptr<const DamageTypeStrategy> DamageTypesAsset::Find(const std::string& name) const {
    // Checking both sizes keeps the lookup within `types` when it holds fewer entries than NAMES.
    for (std::size_t i = 0; i < NAMES.size() && i < types.size(); ++i)
        if (name == NAMES[i]) return types[i];
    return nullptr;
}

// Compares addresses, not colours or classes, so only an object held by this asset has a name.
// Another instance of the same strategy gives an empty string, as does null.
std::string DamageTypesAsset::NameOf(const Player::Damage::Interface::IDamageTypeStrategy* type) const {
    for (std::size_t i = 0; i < NAMES.size() && i < types.size(); ++i)
        if (types[i].get() == type) return NAMES[i];
    return "";
}

std::string DamageTypesAsset::KnownNames() {
    std::string names;
    for (const char* name : NAMES) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

}  // namespace Tarvix::App
