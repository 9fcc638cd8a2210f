// Each deliverable kind names the folder lists of its own folders; the whole medium's list is
// no kind's.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "shared/deliverable_kinds.h"

namespace varnel::engine {
namespace {

TEST(DeliverableKindLists, EachKindHoldsTheListsOfItsFolders) {
  struct Case {
    std::string_view folder;
    std::vector<shared::FolderList> lists;
  };
  // CORV and BIMCIM have no folder list but still need a row, because the table is meant to cover
  // the kinds completely.
  const Case cases[] = {
      {"REPORT", {kListReport, kListReportOrg}},
      {"OPENREP", {kListOpenRep}},
      {"REGISTER", {kListRegister}},
      {"OTHRS", {kListOthrsOrg}},
      {"PLAN", {kListPlanOrg}},
      {"MEET", {kListMeetOrg}},
      {"DRAWING", {kListDrawing}},
      {"DRAWINGS", {kListDrawingS}},
      {"DRAWINGF", {kListDrawingF}},
      {"PHOTO", {kListPhotoPic, kListPhotoDra}},
      {"BORING", {kListBoringData, kListBoringLog, kListBoringDra, kListBoringPic, kListBoringTest, kListBoringOthrs}},
      {"SURVEY", {kListSurvey}},
      {"CORV", {}},
      {"BIMCIM", {}},
  };
  // Comparing the sizes makes a newly added kind fail here until it gets its own row; the loop
  // alone would not notice it.
  ASSERT_EQ(std::size(cases), shared::DeliverableKinds().size());
  for (const Case& c : cases) {
    const shared::DeliverableKind* kind = shared::FindKind(c.folder);
    // Stops the test at an unknown folder name, as the next line dereferences the pointer.
    ASSERT_NE(kind, nullptr) << c.folder;
    // Vectors compare element by element, so the order of the lists within a kind counts too.
    EXPECT_EQ(shared::FolderListsOf(*kind), c.lists) << c.folder;
  }
}

}  // namespace
}  // namespace varnel::engine
