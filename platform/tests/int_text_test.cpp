/*
 * Pins strict number parsing: the whole text must be one decimal number that fits the type,
 * otherwise there is no value, neither a clamped one nor a leading part.
 */
#include "platform/int_text.h"

#include <gtest/gtest.h>

namespace varnel::platform {
namespace {

TEST(IntText, WholeTextOrNothing) {
  const struct {
    const char* text;
    // The lowest int is written as a subtraction in the cases because 2147483648 itself does not
    // fit an int.
    std::optional<int> value;
  } cases[] = {
      {"0", 0},          {"20", 20},           {"+20", 20},         {"-3", -3},
      {"0009999", 9999}, {"2147483647", 2147483647},                {"-2147483648", -2147483647 - 1},
      {"", std::nullopt},       {"+", std::nullopt},   {"-", std::nullopt},   {"++1", std::nullopt},
      {"+-1", std::nullopt},    {" 1", std::nullopt},  {"1 ", std::nullopt},  {"1x", std::nullopt},
      {"2147483648", std::nullopt}, {"１", std::nullopt}, {"0x10", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}

TEST(IntText, SixtyFourBitsAndBareDigits) {
  EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
  // This is 2 to the power of 32, which would become 0 if cut to 32 bits.
  EXPECT_EQ(ParseInt64("+4294967296"), 4294967296LL);
  EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
  EXPECT_EQ(ParseInt64(" 1"), std::nullopt);
  EXPECT_TRUE(IsDigits("0012"));
  EXPECT_FALSE(IsDigits(""));
  EXPECT_FALSE(IsDigits("+12"));
  EXPECT_FALSE(IsDigits("1 2"));
}

}  // namespace
}  // namespace varnel::platform
