#include "app/cli/OutputCheck.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <streambuf>

#include "tests/app/cli/FailingOutput.h"

namespace Tarvix::App::Test {
namespace {

TEST(OutputCheck, OutputThatGotThroughIsQuiet) {
    std::ostringstream out, err;
    out << "{\"seed\":1}\n";
    EXPECT_TRUE(OutputCheck::Flush(out, err, "road"));
    EXPECT_EQ(err.str(), "");
}

// Both ways a write fails: at once, or only when the buffer goes to a full file at the flush.
TEST(OutputCheck, AFailedWriteIsReported) {
    for (FailingOutput::When when : {FailingOutput::When::Writing, FailingOutput::When::Flushing}) {
        FailingOutput out(when);
        std::ostringstream err;
        out << "{\"seed\":1}\n";
        EXPECT_FALSE(OutputCheck::Flush(out, err, "road"));
        EXPECT_EQ(err.str(), "road: could not write the output; what was printed is incomplete\n");
    }
}

}  // namespace
}  // namespace Tarvix::App::Test
