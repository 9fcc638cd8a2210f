/*
 * Runs the host that serves the check selection on an engine, against folders made for the test.
 * The first test sets the engine's state, lays out a medium and a work folder, and follows the
 * management file from the medium into the work copy and from there into tag values. The second
 * builds the selection's run from an engine and a run context, where the kind, the mode and the
 * works preset come together.
 */
#include <gtest/gtest.h>

#include "mainwin/engine_check_sel_host.h"
#include "platform/cp932.h"
#include "temp_dir.h"

namespace varnel::mainwin {
namespace {

using testing::TempDir;

TEST(EngineCheckSelHost, RefreshesTheWorkCopyAndReadsItsElements) {
  TempDir dir;
  engine::Engine engine(dir.path() / "prog");
  engine.state.CheckKind = "C";
  engine.state.WorkFolder = (dir.path() / "work").string() + "/";
  engine.state.MediaRoot = (dir.path() / "media").string() + "/";
  std::filesystem::create_directories(dir.path() / "work");
  // The medium spells the file in lower case; an old work copy is replaced.
  dir.Write("media/index_c.xml",
            platform::Utf8ToCp932("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<constdata>"
                                  "<適用要領基準>土木202303-01</適用要領基準><CORV対象>1</CORV対象></constdata>\r\n"));
  // This text holds no tags, so the values read further down must come from the refreshed copy.
  dir.Write("work/INDEX_C.XML", "old");

  int shown = 0;
  EngineCheckSelHost host(engine, [&] { ++shown; });
  host.RefreshManagementCopy(false);
  EXPECT_NE(dir.Read("work/INDEX_C.XML"), "old");
  EXPECT_EQ(host.ManagementTagValue("適用要領基準"), "土木202303-01");
  EXPECT_EQ(host.ManagementTagValue("CORV対象"), "1");
  // A tag the file lacks reads as an empty string, not as a failure.
  EXPECT_EQ(host.ManagementTagValue("BIMCIM対象"), "");
  host.ShowCheckSelDialog();
  EXPECT_EQ(shown, 1);

  CheckSelRun run = MakeCheckSelRun(engine, engine::RunContext{}, "1");
  EXPECT_EQ(run.kind, 'C');
  EXPECT_EQ(run.kankyoIni, dir.path() / "prog" / "Kankyo.ini");
}

// The selection takes its mode and the job's works preset from the run it serves, whatever
// run the engine served before.
TEST(EngineCheckSelHost, TheSelectionFollowsTheRunItIsHanded) {
  engine::Engine engine(std::filesystem::path("prog"));
  engine.state.CheckKind = "D";
  struct Case {
    const char* name;
    engine::RunContext run;
    bool batchMode;
    bool registMode;
    int batchCheckSel;
  };
  // The 2 is the preset that must come out as batchCheckSel in the batch case; the runs without a
  // job give 0.
  const engine::BatchInputs job{"m<>\\INDEX_D.XML", "out.csv", 2, {}};
  const Case cases[] = {
      {"desktop", {engine::RunArguments{}}, false, false, 0},
      {"registration", {engine::RunArguments{true, "rules.csv", "9999", std::nullopt}}, false, true, 0},
      {"batch", {engine::RunArguments{false, {}, "9999", job}}, true, false, 2},
  };
  const engine::RunContext other{engine::RunArguments{true, {}, "9999", engine::BatchInputs{"x", "y", 1, {}}}};
  // The engine is given a registration run whose job has preset 1. A selection that looked there,
  // and not at the context it is handed, would show registMode true in the desktop case.
  const engine::Engine::RunScope before(engine, other);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckSelRun selection = MakeCheckSelRun(engine, c.run, "0");
    EXPECT_EQ(selection.kind, 'D');
    EXPECT_EQ(selection.batchMode, c.batchMode);
    EXPECT_EQ(selection.registMode, c.registMode);
    EXPECT_EQ(selection.batchCheckSel, c.batchCheckSel);
    EXPECT_EQ(selection.autoMode, "0");
  }
}

}  // namespace
}  // namespace varnel::mainwin
