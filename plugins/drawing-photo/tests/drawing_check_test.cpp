// The check pass in process, where the program folder can lack a table.
#include "drawing_photo/drawing_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing_photo/drawing_document.h"
#include "drawing_photo/drawing_lists.h"
#include "drawing_photo/traits.h"
#include "drawing_photo_stage.h"
#include "platform/hooks.h"
#include "runtime/call_context.h"

namespace varnel::drawing_photo::testing {
namespace {

// Without its drawing-kind table no drawing name could pass its rule: the check says which
// table it lacks, in a box that fails an unattended run, and ends the call.
TEST(DrawingCheck, MissingDrawingKindTableEndsTheCall) {
  DrawingPhotoStage stage;
  std::vector<std::string> boxes;
  bool failsRun = false;
  platform::SetMessageBoxHook([&](const platform::MessageBoxRequest& r) {
    boxes.push_back(r.text);
    failsRun = r.failsUnattendedRun;
    return r.defaultResult;
  });
  DrawingDocument doc;
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"適用要領基準", "土木201603-01"}, {"対象工種-数値", "001"}, {"図面情報", ""},
           {"図面ファイル名", "D0PL001Z.P21"}, {"対象工種-数値", "001"}, {"図面情報", ""},
           {"図面ファイル名", "D0PL002Z.P21"}, {"対象工種-数値", "001"}})
    CollectDrawingValue(doc, name, value);
  const std::string told = "図面種類H2005.csvが有りません。図面種類のチェックができません。";
  {
    runtime::CallContext ctx(kPlenzAPolicy);
    ctx.workFolder = stage.work();
    ctx.programFolder = stage.work() / "program without tables";
    ctx.file = "DRAWINGF\\DRAWINGF.XML";
    ctx.mediaNo = 1;
    ctx.OpenErrData();
    DrawingRecordFiles files(ctx.workFolder, ctx.file);
    try {
      CheckDrawingDocument(ctx, doc, files);
      ADD_FAILURE() << "the check went on without its table";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), told);
    }
  }
  platform::SetMessageBoxHook({});
  EXPECT_EQ(boxes, (std::vector<std::string>{told}));
  EXPECT_TRUE(failsRun);
}

}  // namespace
}  // namespace varnel::drawing_photo::testing
