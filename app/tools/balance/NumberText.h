#pragma once

#include <optional>
#include <string>

namespace Tarvix::App::Balance {

// Figures as text, the same on every machine and in every locale.
class NumberText {
public:
    // `decimals` digits after the point ("27.3"); "-" for nothing.
    static std::string Fixed(std::optional<double> value, int decimals);
    // A whole number without decimals ("10"), anything else with one ("9.5"); "-" for nothing.
    static std::string Compact(std::optional<double> value);
    // A fraction as a percentage with one decimal ("45.0 %"); "-" for nothing.
    static std::string Percent(std::optional<double> fraction);
    // The shortest text that reads back to the same value ("27.3164", "10");
    // empty for nothing, as a CSV cell without a value.
    static std::string Shortest(std::optional<double> value);
};

}  // namespace Tarvix::App::Balance
