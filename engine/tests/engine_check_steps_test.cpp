// The PDF and layer check steps as a check run calls them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "engine/result_grids.h"
#include "engine/engine_check_steps.h"
#include "shared/work_record.h"

namespace varnel::engine {
namespace {

namespace fs = std::filesystem;

// The run is taken as far as the PDF and layer checks, then the interrupted-results path is called
// in place of a normal finish. The file on the medium is no real PDF, so its check counts one
// error, and the grid must still show its name and message.
TEST(EngineCheckStepsTest, ListedPdfsAreShownAlsoWhenTheRunStops) {
  const fs::path root = fs::temp_directory_path() / ("varnel-steps-documents-" + std::to_string(std::random_device{}()));
  fs::create_directories(root / "work");
  fs::create_directories(root / "medium" / "REPORT");
  std::ofstream(root / "medium" / "REPORT" / "A.PDF") << "not a PDF";
  // One RepFile.BIN record built by hand: integers at 0 and 8, then the name in a field of 136
  // bytes from 16, which ends exactly at 152.
  std::vector<std::uint8_t> record(152, 0);
  shared::PutInt32(record, 0, 1);
  shared::PutInt32(record, 8, 1);
  shared::PutText(record, 16, 136, "A.PDF");
  std::ofstream(root / "work" / "RepFile.BIN", std::ios::binary)
      .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));

  Engine engine(root / "program");
  // The folder strings end in a slash, as the fixture's do.
  engine.state.WorkFolder = (root / "work").string() + "/";
  engine.state.TempFolder = root.string() + "/";
  engine.state.MediaRoot = (root / "medium").string() + "/";
  engine.state.CheckKind = "D";
  engine.state.MediaNo = engine.state.MediaCount = 1;
  engine.options.pdf_size_limit = "5";
  engine::InitResultGrids(engine.grids);
  EngineCheckSteps steps(engine);

  steps.ClearLayerCheckTables();
  steps.RunPdfAndLayerChecks();
  ASSERT_EQ(engine.state.ErrCount, 1);
  engine::ShowInterruptedResults(engine);
  EXPECT_EQ(engine.grids[engine::kGridPdf].Cell(1, 0), "A.PDF");
  EXPECT_NE(engine.grids[engine::kGridPdf].Cell(1, 1).find("このバージョンのPDFはチェックできません。"),
            std::string::npos);

  fs::remove_all(root);
}

}  // namespace
}  // namespace varnel::engine
