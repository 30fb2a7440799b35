/*
 * Describes a saved level to the JSON code as two int keys, each with a getter and a setter.
 */
#include "tarvix/PlayerData/Model/SavedLevel.h"

#include "kestrune/Utilities/JsonContract.h"

namespace Tarvix::PlayerData::Model {

const Kestrune::Utilities::JsonContract& SavedLevel::Contract() const {
    // Built on the first call and shared by all instances; the lambdas receive the record as an
    // argument.
    static const Kestrune::Utilities::JsonContract contract =
        Kestrune::Utilities::JsonContractBuilder<SavedLevel>()
            .Int("level", [](const SavedLevel& s) { return s.level; }, [](SavedLevel& s, int v) { s.level = v; })
            .Int("cardId", [](const SavedLevel& s) { return s.cardId; }, [](SavedLevel& s, int v) { s.cardId = v; })
            .Build();
    return contract;
}

}  // namespace Tarvix::PlayerData::Model
