/*
 * Turns one line of JSON text into a StageLine, or refuses it with a reason. Parse checks the
 * stage, seed and result itself, hands the plain figures to ReadFigure, and walks the damage
 * object last. The first check that fails ends the parse, so the reason names a single fault and
 * no half-filled StageLine gets out.
 */
#include "app/tools/balance/StageLine.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace Tarvix::App::Balance {

namespace {

// Ordered, so that the skills keep the order the game writes them in.
using json = nlohmann::ordered_json;

// A figure of the line: a finite number of at least 0. Missing is fine when `required` is false.
bool ReadFigure(const json& line, const char* key, bool required, std::optional<double>& value, std::string& why) {
    auto it = line.find(key);
    if (it == line.end()) {
        if (required) why = std::string("no \"") + key + "\"";
        return !required;
    }
    // The type is tested first because get<double>() throws on a value such as a string. A key
    // that is present but wrong is refused even when the figure is optional; null counts as wrong
    // too.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
        why = std::string("\"") + key + "\" is not a number of at least 0";
        return false;
    }
    value = it->get<double>();
    return true;
}

}  // namespace

std::optional<StageLine> StageLine::Parse(std::string_view text, std::string& why) {
    // With exceptions turned off, malformed text comes back as a discarded value, and so does text
    // left over after the object.
    json line = json::parse(text.begin(), text.end(), nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    StageLine stage;
    auto number = line.find("stage");
    // A number written as 3.0 is a float to the parser and is refused. The upper bound keeps the
    // later get<int>() from narrowing: 2147483648 is turned away here.
    if (number == line.end() || !number->is_number_integer() || number->get<long long>() < 1 ||
        number->get<long long>() > std::numeric_limits<int>::max()) {
        why = "\"stage\" is not a whole number of at least 1";
        return std::nullopt;
    }
    stage.stage = number->get<int>();

    auto seed = line.find("seed");
    if (seed != line.end()) {
        if (!seed->is_number_integer()) {
            why = "\"seed\" is not a whole number";
            return std::nullopt;
        }
        stage.seed = seed->get<long long>();
    }

    auto result = line.find("result");
    // A missing or non-string result becomes empty text, which matches none of the three words and
    // so ends in the refusal below.
    const std::string resultText = result != line.end() && result->is_string() ? result->get<std::string>() : "";
    if (resultText == "win") {
        stage.result = Result::Win;
    } else if (resultText == "lose") {
        stage.result = Result::Lose;
    } else if (resultText == "running") {
        stage.result = Result::Unfinished;
    } else {
        why = "\"result\" is not \"win\", \"lose\" or \"running\"";
        return std::nullopt;
    }

    std::optional<double> seconds;
    std::optional<double> destroyed;
    // "sim_seconds" wins when both keys are there, and is also the one named in the reason when
    // neither is.
    const char* secondsKey = line.contains("seconds") && !line.contains("sim_seconds") ? "seconds" : "sim_seconds";
    // The chain stops at the first figure that fails, leaving its reason in `why`. Getting past it
    // means both required figures were set, so they can be dereferenced below.
    if (!ReadFigure(line, secondsKey, true, seconds, why) || !ReadFigure(line, "destroyed", true, destroyed, why) ||
        !ReadFigure(line, "segments", false, stage.segments, why) || !ReadFigure(line, "gold", false, stage.gold, why) ||
        !ReadFigure(line, "gold_earned", false, stage.goldEarned, why) ||
        !ReadFigure(line, "energy", false, stage.energy, why) || !ReadFigure(line, "level", false, stage.level, why) ||
        !ReadFigure(line, "frames", false, stage.frames, why) || !ReadFigure(line, "kills", false, stage.kills, why))
        return std::nullopt;
    stage.simSeconds = *seconds;
    stage.destroyed = *destroyed;

    auto damage = line.find("damage");
    if (damage != line.end()) {
        if (!damage->is_object()) {
            why = "\"damage\" is not an object of skills";
            return std::nullopt;
        }
        // One bad amount refuses the whole line, not just that skill.
        for (auto skill = damage->begin(); skill != damage->end(); ++skill) {
            if (!skill->is_number() || !std::isfinite(skill->get<double>()) || skill->get<double>() < 0) {
                why = "the damage of \"" + skill.key() + "\" is not a number of at least 0";
                return std::nullopt;
            }
            stage.damage.emplace_back(skill.key(), skill->get<double>());
        }
    }
    return stage;
}

}  // namespace Tarvix::App::Balance
