// The plan file-name form and the naming editions of the three plan plug-ins.
#include <gtest/gtest.h>

#include "construction/plan_checker.h"

namespace varnel::construction {
namespace {

// Passes the edition directly, so no index file is involved. An empty edition allows only the PDF
// extension in all three plug-ins; with H3103 FenraC also takes DOCX, but five letters as in DOCXX
// are too many under H2803. The two characters after PLA may be A2 but not 1A, and neither number
// may be 00. Lower case fails here, although the duplicate check ignores case.
TEST(IsPlanFileName, FormPerPluginAndNamingEdition) {
  struct Case {
    const ConstructionTraits* traits;
    const char* naming;
    std::string name;
    bool ok;
  };
  // 8 characters of base name, the dot and 55 make 64; the last case has 65.
  const std::string ext55(55, 'X');
  const std::vector<Case> cases = {
      {&kFenraA, "", "PLA01_01.PDF", true},
      {&kFenraB, "", "PLA01_01.PDF", true},
      {&kFenraB, "R0203", "PLA01_01.PDF", true},
      {&kFenraC, "", "PLA01_01.PDF", true},
      {&kFenraC, "H3103", "PLA01_01.PDF", true},
      {&kFenraA, "", "PLAA2_10.PDF", true},
      {&kFenraA, "", "PLA00_01.PDF", false},
      {&kFenraA, "", "PLA01_00.PDF", false},
      {&kFenraA, "", "PLA1A_01.PDF", false},
      {&kFenraA, "", "pla01_01.pdf", false},
      {&kFenraA, "", "PLA01_01.pdf", false},  // lower-case extension
      {&kFenraA, "", "PLA01_1.PDF", false},   // character 8 is the dot
      {&kFenraA, "", "PLA01-01.PDF", false},
      {&kFenraA, "", "PLA01_01X.PDF", false},  // nine-character base name
      {&kFenraA, "", "PLA01_01", false},
      {&kFenraA, "", "PLA01_01.", false},
      {&kFenraA, "", "ＰＬＡ01_01.PDF", false},
      {&kFenraA, "", "PLA01_01.DOCX", false},
      {&kFenraC, "", "PLA01_01.DOCX", false},
      {&kFenraC, "H3103", "PLA01_01.DOCX", true},
      {&kFenraC, "H2803", "PLA01_01.DOCXX", false},
      {&kFenraB, "", "PLA01_01.DOCX", false},
      {&kFenraB, "R0802", "PLA01_01." + ext55, true},   // 64 characters
      {&kFenraB, "R0802", "PLA01_01." + ext55 + "X", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPlanFileName(*c.traits, c.naming, c.name), c.ok)
        << c.traits->plugin << " [" << c.naming << "] " << c.name;
  }
}

// The same guideline can give different editions: 土木202003-01 is R0203 in FenraB and unknown in
// FenraC. An unknown or empty guideline gives an empty edition, not an error, and the name check
// then falls back to its PDF-only form.
TEST(PlanNamingEdition, TablesOfThePlugins) {
  struct Case {
    const ConstructionTraits* traits;
    const char* guideline;
    const char* edition;
  };
  const Case cases[] = {
      {&kFenraA, "土木201603-01", ""},      {&kFenraB, "土木201603-01", "H2803"},
      {&kFenraB, "土木202003-01", "R0203"}, {&kFenraB, "土木202602-01", "R0802"},
      {&kFenraB, "土木201003-01", ""},      {&kFenraB, "", ""},
      {&kFenraC, "土木201903-01", "H3103"}, {&kFenraC, "土木202003-01", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlanNamingEdition(*c.traits, c.guideline), c.edition) << c.traits->plugin << " " << c.guideline;
}

}  // namespace
}  // namespace varnel::construction
