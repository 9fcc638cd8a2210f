// The index editions name the file-name editions of the design plug-ins by guideline text;
// they must name what the plug-ins always named, and an edition added since what the edition
// it is like names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "design/report_checker.h"
#include "design/traits.h"
#include "naming_editions.h"
#include "shared/edition_registry.h"

namespace varnel::design {
namespace {

using Pairs = GuidelinePairs;

Pairs NamedBy(shared::Feature feature, std::string_view plugin) { return varnel::NamedBy("D", feature, plugin); }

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
  using shared::Feature;
  const struct {
    const char* table;
    Pairs named, expected;
  } cases[] = {
      {"report MaltoA", NamedBy(Feature::ReportNamesBy, kReportMaltoA.design->edition), full},
      {"report MaltoB", NamedBy(Feature::ReportNamesBy, kReportMaltoB.design->edition), maltoB},
      {"report MaltoD", NamedBy(Feature::ReportNamesBy, kReportMaltoD.design->edition), full},
      {"register MaltoC", NamedBy(Feature::RegisterNamesBy, kRegisterMaltoC.pluginEdition), registers},
      {"register MaltoD", NamedBy(Feature::RegisterNamesBy, kRegisterMaltoD.pluginEdition), registers},
      // MaltoC tells the newer rule's finding for R0203 names only.
      {"register MaltoC, newer rule", NamedBy(Feature::RegisterNewRuleBy, kRegisterMaltoC.pluginEdition),
       {{"土木202003-01", "R0203"}}},
      {"register MaltoD, newer rule", NamedBy(Feature::RegisterNewRuleBy, kRegisterMaltoD.pluginEdition), registers},
  };
  for (const auto& c : cases) EXPECT_EQ(NamingFault("D", c.named, c.expected), "") << c.table;
}

}  // namespace
}  // namespace varnel::design
