// A copy of a template holding one of the stage loop's components keeps every handle inside itself; the
// scene-wide managers are left out of a copy, with a report.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/support/FlowCopyCases.h"

namespace Tarvix::App::Test {
namespace {

class FlowComponentCopy : public testing::TestWithParam<engine::core::test::CopyCase> {};

TEST_P(FlowComponentCopy, HoldsItsOwnHandles) { engine::core::test::ExpectCopyHoldsItsOwnHandles(GetParam()); }

INSTANTIATE_TEST_SUITE_P(StageLoop, FlowComponentCopy, testing::ValuesIn(FlowCopyCases()),
                         [](const testing::TestParamInfo<engine::core::test::CopyCase>& info) {
                             std::string name;
                             for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
}  // namespace Tarvix::App::Test
