/*
 * Holds Edition to the plain text of its code: parsing keeps the bytes, and order and equality
 * come out as for strings, damaged codes included. One test compares pairs from kCodes, one parses
 * literal codes, and one places ? against the known editions.
 */
#include "shared/edition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnel::shared {
namespace {

// Every code the tables and records hold, and the odd texts a damaged record may carry.
const std::vector<std::string> kCodes = {"?",     "H1507", "H1606", "H2005", "H2012", "H2209", "H2803",
                                         "H2810", "H2903", "H3003", "H3103", "R0203", "R0303", "R0403",
                                         "R0503", "R0603", "R0712", "R0802", "",      "H20",   "h2005",
                                         "X2005", "H20A5", "R0203 ", "12345", "?H200", "Z9999"};

// Every code meets every other and itself, in both orders, so R0203 with a trailing space has to
// differ from R0203 and come after it.
TEST(Edition, OrdersAsTheCodesDoAsText) {
  for (const auto& a : kCodes) {
    for (const auto& b : kCodes) {
      const Edition ea = Edition::Parse(a), eb = Edition::Parse(b);
      EXPECT_EQ(ea < eb, a < b) << a << " < " << b;
      EXPECT_EQ(ea == eb, a == b) << a << " == " << b;
      EXPECT_EQ(EditionBefore(a, b), a < b) << a << " before " << b;
      EXPECT_EQ(EditionFrom(a, b), a >= b) << a << " from " << b;
    }
  }
}

TEST(Edition, ParsesAndFormats) {
  struct Case {
    const char* code;
    bool known;
    bool unknown;
    // 10000 for H or 20000 for R plus the four digits: H1507 is 11507 and R0203 is 20203, so
    // ordinals rise across the change from H to R. The other codes here give 0, and of those only
    // ? counts as unknown.
    int ordinal;
  };
  const Case cases[] = {
      {"H1507", true, false, 11507}, {"H2005", true, false, 12005}, {"H3103", true, false, 13103},
      {"R0203", true, false, 20203}, {"R0802", true, false, 20802}, {"?", false, true, 0},
      {"", false, false, 0},         {"H200", false, false, 0},     {"H20051", false, false, 0},
      {"h2005", false, false, 0},    {"S6303", false, false, 0},    {"H2O05", false, false, 0},
  };
  for (const auto& c : cases) {
    const Edition e = Edition::Parse(c.code);
    EXPECT_EQ(e.IsKnown(), c.known) << c.code;
    EXPECT_EQ(e.IsUnknown(), c.unknown) << c.code;
    EXPECT_EQ(e.Ordinal(), c.ordinal) << c.code;
    EXPECT_EQ(Edition::OrdinalOf(c.code), c.ordinal) << c.code;
    EXPECT_EQ(e.Code(), c.code) << "the code keeps its bytes";
  }
}

TEST(Edition, UnknownComesBeforeEveryKnownEdition) {
  EXPECT_TRUE(Edition().IsUnknown());
  EXPECT_EQ(Edition(), Edition::Unknown());
  EXPECT_EQ(Edition::Unknown().Code(), "?");
  EXPECT_EQ(Edition::Parse("?"), Edition::Unknown());
  for (const auto& code : kCodes) {
    const Edition e = Edition::Parse(code);
    // Only known editions are tried, since a damaged code may sort lower: 12345 and the empty text
    // both come before ? as text.
    if (e.IsKnown()) {
      EXPECT_LT(Edition::Unknown(), e) << code;
    }
  }
}

}  // namespace
}  // namespace varnel::shared
