// The code of a row of ErrMsg.CSV / TaisyoMsg.CSV as the load reads it: the third field,
// whether quotes stand before it, after it or nowhere.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/message_tables.h"
#include "platform/cp932.h"

namespace varnel::engine {
namespace {

TEST(MessageTableRowCode, TheThirdFieldWhereverQuotesStand) {
  struct Case {
    const char* line;  // UTF-8, read as its CP932 form
    std::optional<int> code;
  };
  const Case cases[] = {
      {"PLAN\\PLAN.XML,H2005,150,計画書が不正です。", 150},
      {"PLAN\\PLAN.XML,H2005,150", 150},
      {"PLAN\\PLAN.XML,H2005, 151 ,x", 151},
      {"PLAN\\PLAN.XML,H2005,152,\"計画書, 不正\"", 152},
      {"PLAN\\PLAN.XML,H2005,153,\"a\",\"b,c\"", 153},
      {"\"PLAN\\PLAN.XML,X\",H2005,154,x", 154},
      {"PLAN\\PLAN.XML,H2005,\"155\",x", 155},
      {"PLAN\\PLAN.XML,\"H2005,H2209\",156,x", 156},
      {"PLAN\\PLAN.XML,H2005,abc,x", std::nullopt},
      {"PLAN\\PLAN.XML,H2005,,x", std::nullopt},
      {"PLAN\\PLAN.XML,H2005,１５０,x", std::nullopt},
      {"PLAN\\PLAN.XML,H2005", std::nullopt},
      {"PLAN\\PLAN.XML,\"H2005,150\"", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string line = platform::Utf8ToCp932(c.line);
    EXPECT_EQ(MessageTable::RowCode(line), c.code) << c.line;
    if (line.find('"') == std::string::npos) {
      EXPECT_EQ(MessageTable::PlainRowCode(line), c.code) << c.line;
    }
  }
}

// A code is read as an integer is, whatever its digits and signs.
TEST(MessageTableRowCode, CodesAsIntegersRead) {
  struct Case {
    const char* code;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"0", 0},           {"007", 7},          {"123456789", 123456789}, {"1234567890", 1234567890},
      {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"-5", -5}, {"+5", 5},
      {"5x", std::nullopt}, {"1 2", std::nullopt}, {" 42 ", 42},      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageTable::RowCode(std::string("F,H2005,") + c.code + ",x"), c.value) << c.code;
  }
}

}  // namespace
}  // namespace varnel::engine
