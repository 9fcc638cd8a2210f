// The naming tables of the design plug-ins take their editions from the shared table of
// guideline texts; they must name what the plug-ins always named.
#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "design/report_checker.h"
#include "design/traits.h"

namespace varnel::design {
namespace {

using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

template <typename Pair>
Pairs AsPairs(std::span<const Pair> naming) {
  return {naming.begin(), naming.end()};
}

TEST(DesignGuidelineNaming, NamesTheEditionsTheTablesAlwaysNamed) {
  const Pairs full = {{"土木201603-01", "H2803"}, {"土木201903-01", "H3103"}, {"土木202003-01", "R0203"},
                      {"土木202203-01", "R0403"}, {"土木202303-01", "R0503"}, {"土木202403-01", "R0603"},
                      {"土木202602-01", "R0802"}};
  const Pairs maltoB = {{"土木201603-01", "H2803"}, {"土木201903-01", "H3103"}};
  const Pairs registers = {{"土木202003-01", "R0203"},
                           {"土木202203-01", "R0403"},
                           {"土木202303-01", "R0503"},
                           {"土木202403-01", "R0603"},
                           {"土木202602-01", "R0802"}};
  const struct {
    const char* table;
    Pairs named, expected;
  } cases[] = {
      {"report MaltoA", AsPairs(kReportMaltoA.naming), full},
      {"report MaltoB", AsPairs(kReportMaltoB.naming), maltoB},
      {"report MaltoD", AsPairs(kReportMaltoD.naming), full},
      {"register MaltoC", AsPairs(kRegisterMaltoC.naming), registers},
      {"register MaltoD", AsPairs(kRegisterMaltoD.naming), registers},
  };
  for (const auto& c : cases) EXPECT_EQ(c.named, c.expected) << c.table;
}

}  // namespace
}  // namespace varnel::design
