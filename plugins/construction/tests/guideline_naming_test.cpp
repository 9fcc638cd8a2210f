// The index editions name the file-name editions of the construction plug-ins by guideline
// text; they must name what the plug-ins always named.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "construction/traits.h"
#include "naming_editions.h"
#include "shared/edition_registry.h"

namespace varnel::construction {
namespace {

using Pairs = GuidelinePairs;

// The varnel:: qualifier is needed: this two-argument function hides the outer one of the same
// name from an unqualified call.
Pairs NamedBy(shared::Feature feature, std::string_view plugin) { return varnel::NamedBy("C", feature, plugin); }

TEST(ConstructionGuidelineNaming, NamesTheEditionsTheTablesAlwaysNamed) {
  // An ASSERT, so nothing is compared when the registry's first file is not INDEX_C.XML.
  ASSERT_EQ(shared::Editions().Files()[0].xmlPath, "INDEX_C.XML");
  const Pairs to201903 = {{"土木201603-01", "H2803"}, {"土木201903-01", "H3103"}};
  // Holds both pairs of to201903 and five later guidelines.
  const Pairs h2209 = {{"土木201603-01", "H2803"}, {"土木201903-01", "H3103"}, {"土木202003-01", "R0203"},
                       {"土木202103-01", "R0303"}, {"土木202203-01", "R0403"}, {"土木202303-01", "R0503"},
                       {"土木202602-01", "R0802"}};
  using shared::Feature;
  // An empty expected list means that no guideline may name an edition for that plug-in. The list
  // h2209 is not FenraB's alone: the register of FenraD must name the same pairs, although the
  // document names of FenraD have none.
  const struct {
    const char* table;
    Pairs named, expected;
  } cases[] = {
      {"FenraA", NamedBy(Feature::DocumentNamesBy, kFenraA.edition), {}},
      {"FenraB", NamedBy(Feature::DocumentNamesBy, kFenraB.edition), h2209},
      {"FenraC", NamedBy(Feature::DocumentNamesBy, kFenraC.edition), to201903},
      {"FenraD", NamedBy(Feature::DocumentNamesBy, kFenraD.edition), {}},
      {"register FenraB", NamedBy(Feature::RegisterNamesBy, kRegisterFenraB.pluginEdition), to201903},
      {"register FenraC", NamedBy(Feature::RegisterNamesBy, kRegisterFenraC.pluginEdition), to201903},
      {"register FenraD", NamedBy(Feature::RegisterNamesBy, kRegisterFenraD.pluginEdition), h2209},
      {"register FenraB, newer rule", NamedBy(Feature::RegisterNewRuleBy, kRegisterFenraB.pluginEdition), to201903},
      {"register FenraD, newer rule", NamedBy(Feature::RegisterNewRuleBy, kRegisterFenraD.pluginEdition), h2209},
  };
  // NamingFault gives an empty text when the pairs agree. EXPECT lets the loop go on after a
  // fault, so one run reports every table that differs.
  for (const auto& c : cases) EXPECT_EQ(NamingFault("C", c.named, c.expected), "") << c.table;
}

}  // namespace
}  // namespace varnel::construction
