/*
 * Checks that the two validators throw std::runtime_error with the exact message for bad input and
 * stay silent for good input.
 */
#include "kestrune/Utilities/Validation.h"

#include <gtest/gtest.h>

namespace Kestrune::Shield::Model {
// Empty, since only its name matters: the nested namespaces show that the message carries the full
// qualified name.
class ShieldModel {};
}  // namespace Kestrune::Shield::Model

using Kestrune::Utilities::Validation;

TEST(Validation, NullReferenceNamesTheQualifiedType) {
    const Kestrune::Shield::Model::ShieldModel* missing = nullptr;
    // Caught by hand, because the text is compared as well as the type.
    try {
        Validation::ValidateNotNull(missing);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Object of type Kestrune::Shield::Model::ShieldModel is null");
    }
    Kestrune::Shield::Model::ShieldModel present;
    EXPECT_NO_THROW(Validation::ValidateNotNull(&present));
}

TEST(Validation, GreaterThanZero) {
    struct Case {
        int value;
        bool throws;
    } cases[] = {{0, true}, {-3, true}, {1, false}, {1000, false}};
    for (const Case& c : cases) {
        if (c.throws) {
            try {
                Validation::ValidateGreaterThanZero(c.value, "count");
                // Unlike FAIL, this does not leave the test, so the remaining values are still
                // checked.
                ADD_FAILURE() << c.value;
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "count must be greater than 0");
            }
        } else {
            EXPECT_NO_THROW(Validation::ValidateGreaterThanZero(c.value, "count"));
        }
    }
}
