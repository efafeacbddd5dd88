#include "persistence/so_utility.h"

#include <gtest/gtest.h>

#include "persistence/argument_exception.h"

namespace {

TEST(SO_Utility, FirstCharToUpperRaisesOnlyTheFirstCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"level", "Level"}, {"a", "A"}, {"Level", "Level"}, {"lEVEL two", "LEVEL two"}, {"1st", "1st"}};
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(SO_Utility::FirstCharToUpper(input), expected) << input;
}

TEST(SO_Utility, FirstCharToUpperRejectsEmptyAndMissingInput) {
    try {
        SO_Utility::FirstCharToUpper(std::string());
        FAIL() << "empty input accepted";
    } catch (const ArgumentNullException&) {
        FAIL() << "empty input is not a missing one";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "input cannot be empty");
        EXPECT_EQ(e.ParamName, "input");
    }
    try {
        SO_Utility::FirstCharToUpper(static_cast<const char*>(nullptr));
        FAIL() << "missing input accepted";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName, "input");
    }
}

}  // namespace
