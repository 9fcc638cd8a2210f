/*
 * Exercises a list of checked XML paths that keeps a row for each of its records but answers a
 * lookup with the first medium recorded for that path, or 0 without one.
 */
#include "engine/checked_xmls.h"

#include <gtest/gtest.h>

namespace varnel::engine::testing {
namespace {

TEST(CheckedXmlListTest, EachXmlKeepsTheMediumItWasFirstCheckedOn) {
  CheckedXmlList list;
  EXPECT_EQ(list.MediaOf("MEET\\MEET.XML"), 0);
  list.Record("MEET\\MEET.XML", 1);
  list.Record("PLAN\\PLAN.XML", 2);
  list.Record("MEET\\MEET.XML", 3);
  EXPECT_EQ(list.MediaOf("MEET\\MEET.XML"), 1);
  EXPECT_EQ(list.MediaOf("PLAN\\PLAN.XML"), 2);
  EXPECT_EQ(list.MediaOf("meet\\meet.xml"), 0);  // paths compare exactly
  // The repeated path on medium 3 gets a row of its own, though the lookup still returns 1.
  ASSERT_EQ(list.Rows().size(), 3u);
  EXPECT_EQ(list.Rows()[2].FName, "MEET\\MEET.XML");
  EXPECT_EQ(list.Rows()[2].MNo, 3);

  list.Clear();
  EXPECT_TRUE(list.Rows().empty());
  EXPECT_EQ(list.MediaOf("MEET\\MEET.XML"), 0);
}

}  // namespace
}  // namespace varnel::engine::testing
