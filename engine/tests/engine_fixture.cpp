/*
 * Gives each engine test its own random folder tree under the system's temp folder and an Engine
 * set up for a run of kind C on the first of one medium. Helpers put files into that tree in the
 * encoding the engine reads, and read results back as text. Message boxes are caught by a hook,
 * recorded in boxes_ and answered without a user.
 */
#include "engine_fixture.h"

#include <fstream>
#include <random>

#include "platform/cp932.h"
#include "platform/dynlib.h"
#include "shared/finding_catalogue.h"
#include "shared/record_layouts.h"
#include "folders_under_test.h"

namespace varnel::engine::testing {

// A finding without a text gives an empty string, not a failure.
std::string TextOf(const Finding& finding) { return FindingText(shared::Findings(), finding).value_or(""); }

// Flattens an answer into one string, a digit for its kind followed by the finding's text, so a
// test can compare both at once. Passed is empty and Stopped carries no text.
std::string StatusOf(const XmlAnswer& answer) {
  switch (answer.kind) {
    case XmlAnswer::Kind::Passed: return "";
    case XmlAnswer::Kind::Noted: return "1" + TextOf(answer.finding);
    case XmlAnswer::Kind::Refused: return "2" + TextOf(answer.finding);
    case XmlAnswer::Kind::NotChecked: return "3" + TextOf(answer.finding);
    case XmlAnswer::Kind::Stopped: return "4";
  }
  return "?";
}

void EngineFixture::SetUp() {
  std::random_device rd;
  root_ = std::filesystem::temp_directory_path() / ("varnel_engine_" + std::to_string(rd()) + std::to_string(rd()));
  program_ = root_ / "prog";
  media_ = root_ / "media";
  std::filesystem::create_directories(program_ / "CheckFile");
  std::filesystem::create_directories(program_ / "DtdLib");
  std::filesystem::create_directories(media_);
  std::filesystem::create_directories(root_ / "temp" / "TMP_C_CHK" / "CD");
  engine_.programFolder = program_;
  engine_.state.TempFolder = (root_ / "temp").string() + "/";
  engine_.state.WorkFolder = (root_ / "temp" / "TMP_C_CHK").string() + "/";
  engine_.state.MediaRoot = media_.string() + "/";
  engine_.state.CheckKind = "C";
  engine_.state.MediaNo = 1;
  engine_.state.MediaCount = 1;
  InitResultGrids(engine_.grids);
  // A box with only an OK button is answered Ok; others get answer_, which a test can set
  // beforehand.
  platform::SetMessageBoxHook([this](const platform::MessageBoxRequest& box) {
    boxes_.push_back(box);
    return box.buttons == platform::BoxButtons::Ok ? platform::BoxResult::Ok : answer_;
  });
}

void EngineFixture::TearDown() {
  // The hook captured this fixture, so it must be removed before the object goes away.
  platform::SetMessageBoxHook({});
  // With an error code the removal does not throw, so leftovers cannot fail a test.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void EngineFixture::WriteText(const std::filesystem::path& file, const std::string& utf8) {
  WriteBytes(file, platform::Utf8ToCp932(utf8));
}

void EngineFixture::WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void EngineFixture::CopyCheckFile(const std::string& name) {
  std::filesystem::copy_file(varnel::DataFolderUnderTest() / "CheckFile" / name,
                             program_ / "CheckFile" / name, std::filesystem::copy_options::overwrite_existing);
}

void EngineFixture::InstallTestPlugin(const std::string& baseName) {
  const std::filesystem::path built = VARNEL_ENGINE_TEST_PLUGIN;
  std::filesystem::copy_file(built, program_ / platform::PluginFileName(baseName),
                             std::filesystem::copy_options::overwrite_existing);
}

void EngineFixture::RecordEdition(const std::string& xmlPath, const std::string& edition) {
  const std::vector<std::uint8_t> record =
      shared::Encode(shared::VersionKanriRecord{1, xmlPath, shared::Edition::Parse(edition)});
  // Appends, so several calls build up records; a test wanting a single one deletes the file
  // first.
  std::ofstream out(engine_.WorkPath("VersionKanri.BIN"), std::ios::binary | std::ios::app);
  out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
}

std::vector<std::string> EngineFixture::FileStructureMessages() const {
  std::vector<std::string> out;
  const auto& grid = engine_.grids[kGridFileStructure];
  // Row 0 is passed over, and blank cells are dropped.
  for (std::size_t r = 1; r < grid.RowCount(); ++r) {
    if (!grid.Cell(r, 0).empty()) out.push_back(grid.Cell(r, 0));
  }
  return out;
}

// An unreadable file reads as empty text, the same as an empty one.
std::string EngineFixture::ReadText(const std::filesystem::path& file) {
  auto text = platform::ReadCp932File(file.string());
  return text ? *text : std::string();
}

}  // namespace varnel::engine::testing
