/*
 * Runs each row of the interface shell's copy table as its own test, so a failure names the
 * component concerned.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/app/scenes/ui/ViewCopyCases.h"

namespace Tarvix::App::Test {
namespace {

using engine::core::test::CopyCase;

class ViewCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(ViewCopy, HoldsItsOwnHandles) { engine::core::test::ExpectCopyHoldsItsOwnHandles(GetParam()); }

INSTANTIATE_TEST_SUITE_P(InterfaceShell, ViewCopy, testing::ValuesIn(ViewCopyCases()),
                         [](const testing::TestParamInfo<CopyCase>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so "A::B"
                             // becomes "A__B". The cast keeps isalnum defined for negative char
                             // values.
                             for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
}  // namespace Tarvix::App::Test
