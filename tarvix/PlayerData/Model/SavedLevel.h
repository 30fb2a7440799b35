/*
 * A small copyable value that converts to and from JSON, so the player record can hold its levels
 * by value in a vector.
 */
#pragma once

#include <memory>

#include "kestrune/Utilities/IJsonRecord.h"

namespace Tarvix::PlayerData::Model {

// The saved level of one passive upgrade card: {"level": int, "cardId": int}.
struct SavedLevel : public Kestrune::Utilities::IJsonRecord {
    int level = 0;
    int cardId = 0;

    // CreateEmpty relies on this constructor.
    SavedLevel() = default;
    SavedLevel(int level, int cardId) : level(level), cardId(cardId) {}
    SavedLevel(const SavedLevel&) = default;
    SavedLevel& operator=(const SavedLevel&) = default;
    // Both numbers must match: {2, 7} and {3, 7} differ.
    bool operator==(const SavedLevel& o) const { return level == o.level && cardId == o.cardId; }

    const Kestrune::Utilities::JsonContract& Contract() const override;
    std::unique_ptr<Kestrune::Utilities::IJsonRecord> CreateEmpty() const override {
        return std::make_unique<SavedLevel>();
    }
};

}  // namespace Tarvix::PlayerData::Model
