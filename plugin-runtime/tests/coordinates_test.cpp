#include "runtime/coordinates.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace varnel::runtime {
namespace {

TEST(Dms, ConversionToDegrees) {
  EXPECT_EQ(DmsToDegrees("353015"), "35.50416667");
  EXPECT_EQ(DmsToDegrees("1353015"), "135.50416667");
  EXPECT_EQ(DmsToDegrees("99999999"), "");
  EXPECT_EQ(DmsToDegrees(""), "");
  EXPECT_EQ(DmsToDegrees("35.50416667"), "35.50416667");  // already degrees
  EXPECT_EQ(DmsPartsToDegrees("35", "30", "15"), "35.50416667");
  EXPECT_EQ(DmsPartsToDegrees("35", "", "15"), "");
}

TEST(Dms, Split) {
  std::string d, m, s;
  EXPECT_FALSE(SplitDms("12345", &d, &m, &s));
  EXPECT_FALSE(SplitDms("123456789", &d, &m, &s));
  ASSERT_TRUE(SplitDms("01353015", &d, &m, &s));
  EXPECT_EQ(d + "|" + m + "|" + s, "0135|30|15");
  ASSERT_TRUE(SplitDms("-353015", &d, &m, &s));  // with "-": four degree characters, no seconds
  EXPECT_EQ(d + "|" + m + "|" + s, "-353|01|");
}

TEST(Boxes, PointsEdgesAndOverlaps) {
  // A point on the edge lies in the box.
  EXPECT_TRUE(CompareBoundingBoxes(135, 135, 35, 35, 135, 136, 36, 35));
  // Boxes sharing only an edge do not overlap.
  EXPECT_FALSE(CompareBoundingBoxes(134, 135, 36, 35, 135, 136, 36, 35));
  EXPECT_TRUE(CompareBoundingBoxes(134, 135.5, 36, 35, 135, 136, 36, 35));
  // Two points nearer than 0.00001 are one; 0.00002 apart they are not.
  EXPECT_TRUE(CompareBoundingBoxes(135.000001, 135.000001, 35, 35, 135.000005, 135.000005, 35, 35));
  EXPECT_FALSE(CompareBoundingBoxes(135, 135, 35, 35, 135.00002, 135.00002, 35, 35));
  // A point on a box collapsed to a vertical line.
  EXPECT_TRUE(CompareBoundingBoxes(135.000001, 135.000001, 35.5, 35.5, 135, 135, 36, 35));
}

TEST(Boxes, TextModesFillMissingEdges) {
  // Mode 3: a point whose east edge is missing takes its west edge.
  EXPECT_TRUE(CompareBoundingBoxTexts("135.5", "99999999", "35.5", "35.5", "135", "136", "36", "35", 3));
  EXPECT_FALSE(CompareBoundingBoxTexts("137", "99999999", "35.5", "35.5", "135", "136", "36", "35", 3));
  // Mode 1: the second box in DMS.
  EXPECT_TRUE(CompareBoundingBoxTexts("135.5", "135.5", "35.5", "35.5", "1350000", "1360000", "360000", "350000", 1));
  EXPECT_FALSE(CompareBoundingBoxTexts("1", "1", "1", "1", "1", "1", "1", "1", 4));
  EXPECT_THROW(CompareBoundingBoxTexts("x", "1", "1", "1", "1", "2", "2", "1", 0), std::runtime_error);
  // Mode 1 with both edges of a pair missing cannot convert.
  EXPECT_THROW(CompareBoundingBoxTexts("1", "1", "1", "1", "99999999", "99999999", "360000", "350000", 1),
               std::runtime_error);
}

}  // namespace
}  // namespace varnel::runtime
