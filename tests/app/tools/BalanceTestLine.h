#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/tools/balance/StageLine.h"

namespace Tarvix::App::Balance {

// A stage line of a test's table, which must read.
inline StageLine TestLine(const std::string& text) {
    std::string why;
    std::optional<StageLine> line = StageLine::Parse(text, why);
    EXPECT_TRUE(line.has_value()) << text << ": " << why;
    return line.value_or(StageLine{});
}

}  // namespace Tarvix::App::Balance
