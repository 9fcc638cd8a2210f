// The meeting records' lookups in the drawing and photo work files.
#include "frame/drawing_photo_refs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "plugin_stage.h"
#include "shared/record_layouts.h"

namespace varnel::frame {
namespace {

TEST(DrawingPhotoRefs, DrawingsByFileNameAndPhotosBySerial) {
  testing::PluginStage stage("refs");
  const auto& work = stage.work();
  EXPECT_EQ(DrawingListsHoldFileName(work, "D0PL001Z.P21"), std::nullopt);
  EXPECT_EQ(PhotoSerialListed(work, "1"), std::nullopt);

  ASSERT_TRUE(shared::WriteRecordFile<shared::DrawingFileRecord>(
      work / "DrawingSFile.BIN", {{1, 4, 1, "平面図", 10, "ROAD01\\D0PL001Z.P21"}, {1, 20, 0, "", 0, ""}}));
  EXPECT_EQ(DrawingListsHoldFileName(work, "D0PL001Z.P21"), true);  // a drawing in a sub-folder by its name
  EXPECT_EQ(DrawingListsHoldFileName(work, "d0pl001z.p21"), false);  // exact text
  EXPECT_EQ(DrawingListsHoldFileName(work, "ROAD01"), false);
  ASSERT_TRUE(shared::WriteRecordFile<shared::DrawingFileRecord>(work / "DrawingFFile.BIN",
                                                                 {{1, 4, 1, "完成図", 10, "D0PL002Z.P21"}}));
  EXPECT_EQ(DrawingListsHoldFileName(work, "D0PL002Z.P21"), true);
  EXPECT_EQ(DrawingListsHoldFileName(work, "D0PL001Z.P21"), true);  // found in DRAWINGS after DRAWINGF
  EXPECT_EQ(DrawingListsHoldFileName(work, "D0PL003Z.P21"), false);

  ASSERT_TRUE(shared::WriteRecordFile<shared::PhotoFileRecord>(work / "PhotoSFile.BIN", {{1, 7, 0, "", "", "01"}}));
  EXPECT_EQ(PhotoSerialListed(work, "01"), true);
  EXPECT_EQ(PhotoSerialListed(work, "1"), false);  // "1" is not "01"
}

}  // namespace
}  // namespace varnel::frame
