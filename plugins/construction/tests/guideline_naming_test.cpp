// The naming tables of the construction plug-ins take their editions from the shared table
// of guideline texts; they must name what the plug-ins always named.
#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "construction/traits.h"

namespace varnel::construction {
namespace {

using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

Pairs AsPairs(std::span<const GuidelineEdition> naming) { return {naming.begin(), naming.end()}; }

TEST(ConstructionGuidelineNaming, NamesTheEditionsTheTablesAlwaysNamed) {
  const Pairs to201903 = {{"土木201603-01", "H2803"}, {"土木201903-01", "H3103"}};
  const Pairs h2209 = {{"土木201603-01", "H2803"}, {"土木201903-01", "H3103"}, {"土木202003-01", "R0203"},
                       {"土木202103-01", "R0303"}, {"土木202203-01", "R0403"}, {"土木202303-01", "R0503"},
                       {"土木202602-01", "R0802"}};
  const struct {
    const char* table;
    Pairs named, expected;
  } cases[] = {
      {"FenraB", AsPairs(kFenraB.naming), h2209},
      {"FenraC", AsPairs(kFenraC.naming), to201903},
      {"register FenraB", AsPairs(kRegisterFenraB.naming), to201903},
      {"register FenraC", AsPairs(kRegisterFenraC.naming), to201903},
      {"register FenraD", AsPairs(kRegisterFenraD.naming), h2209},
  };
  for (const auto& c : cases) EXPECT_EQ(c.named, c.expected) << c.table;
}

}  // namespace
}  // namespace varnel::construction
