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

using Values = std::vector<std::pair<std::string, std::string>>;

// The document of the walk's elements, checked in process for DRAWINGF with the program
// folder given; the call must not be aborted.
void CheckInProcess(const DrawingPhotoStage& stage, const std::filesystem::path& program, const Values& values) {
  DrawingDocument doc;
  for (const auto& [name, value] : values) CollectDrawingValue(doc, name, value);
  runtime::CallContext ctx(kPlenzAPolicy);
  ctx.workFolder = stage.work();
  ctx.programFolder = program;
  ctx.file = "DRAWINGF\\DRAWINGF.XML";
  ctx.mediaNo = 1;
  ctx.OpenErrData();
  DrawingRecordFiles files(ctx.workFolder, ctx.file);
  CheckDrawingDocument(ctx, doc, files);
  files.Close();
  ctx.CloseErrData();
  EXPECT_FALSE(ctx.abort);
}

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

// A name that fails only for its drawing kind is a notice (609) when the drawing-kind table
// carries the partial-list mark, and stays the name error (100) against a table without it,
// when another part of the name is wrong too, or when its kind is no two digits or capitals
// and so no kind of any table.
TEST(DrawingCheck, KindMissingFromAPartialTableIsANotice) {
  for (const bool marked : {true, false}) {
    SCOPED_TRACE(marked ? "marked table" : "published table");
    DrawingPhotoStage stage;
    const std::filesystem::path program = stage.work() / "program";
    std::string table = "工種,図面種類\r\n001,PL\r\n[EOF]\r\n";
    if (marked) table += "#VARNEL-PARTIAL\r\n";
    WriteBytes(program / "CheckFile" / "図面種類H2005.csv", platform::Utf8ToCp932(table));
    CheckInProcess(stage, program,
                   {{"適用要領基準", "土木201603-01"}, {"対象工種-数値", "001"}, {"図面情報", ""},
                    {"図面ファイル名", "D0GC001Z.P21"}, {"対象工種-数値", "001"}, {"図面情報", ""},
                    {"図面ファイル名", "X0GC002Z.P21"}, {"対象工種-数値", "001"}, {"図面情報", ""},
                    {"図面ファイル名", "D0GC003Z.TXT"}, {"対象工種-数値", "001"}, {"図面情報", ""},
                    {"図面ファイル名", "D0PL004Z.P21"}, {"対象工種-数値", "001"}, {"図面情報", ""},
                    {"図面ファイル名", "D0-_005Z.P21"}, {"対象工種-数値", "001"}});
    std::vector<std::pair<std::string, int>> found;
    for (const auto& f : stage.Findings())
      if (!f.data.empty()) found.emplace_back(f.data, f.err);  // the name rows; the SXF rows are empty
    const std::vector<std::pair<std::string, int>> expected =
        marked ? std::vector<std::pair<std::string, int>>{{"D0GC001Z.P21", 609},
                                                          {"X0GC002Z.P21", 100},
                                                          {"D0GC003Z.TXT", 135},
                                                          {"D0GC003Z.TXT", 609},
                                                          {"D0-_005Z.P21", 100}}
               : std::vector<std::pair<std::string, int>>{{"D0GC001Z.P21", 100},
                                                          {"X0GC002Z.P21", 100},
                                                          {"D0GC003Z.TXT", 100},
                                                          {"D0-_005Z.P21", 100}};
    EXPECT_EQ(found, expected);
  }
}

}  // namespace
}  // namespace varnel::drawing_photo::testing
