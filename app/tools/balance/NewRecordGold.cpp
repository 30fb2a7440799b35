/*
 * Reads one number from a JSON record and answers nothing for a failure at any step, so callers
 * need no exception handling for a malformed file.
 */
#include "app/tools/balance/NewRecordGold.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/content/AssetsFolder.h"

namespace Tarvix::App::Balance {

std::optional<double> NewRecordGold::Read() { return ReadFile(AssetsFolder::File(ASSET)); }

std::optional<double> NewRecordGold::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // With exceptions switched off, a syntax error yields a discarded value, which the next line
    // tests.
    nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    if (record.is_discarded() || !record.is_object()) return std::nullopt;
    auto gold = record.find("GoldCount");
    if (gold == record.end() || !gold->is_number() || !std::isfinite(gold->get<double>())) return std::nullopt;
    return gold->get<double>();
}

}  // namespace Tarvix::App::Balance
