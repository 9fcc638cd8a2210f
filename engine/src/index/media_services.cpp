// Services of the management-file check that the rest of the run uses.
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/index_check.h"
#include "engine/staging.h"
#include "platform/cp932.h"
#include "platform/hooks.h"
#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/text_parts.h"
#include "shared/edition_thresholds.h"
#include "shared/folder_layout.h"
#include "shared/record_layouts.h"
#include "text_parts.h"

namespace varnel::engine {

namespace fs = std::filesystem;

namespace {

// Both widths come from the shared record layout, so CompareIdxData steps through its files in
// exactly the unit that layout defines. A literal number here would go wrong silently as soon as a
// field changed its size.
constexpr std::size_t kIdxRecord = shared::kRecordSize<shared::IdxDataRecord>;
constexpr std::size_t kIdxNameBytes = shared::FieldOf(&shared::IdxDataRecord::name).size;

// Clears the buffer first, so a short read is followed by zeros and not by bytes of the block
// before. The result is the number of bytes really read, and callers recognise the end of a file
// by a count below the size they asked for.
std::size_t ReadBlock(std::ifstream& in, char* buffer, std::size_t size) {
  std::memset(buffer, 0, size);
  in.read(buffer, static_cast<std::streamsize>(size));
  return static_cast<std::size_t>(in.gcount());
}

// Kind C counts a folder only when its box is ticked and enabled.
bool TickedAndEnabled(const Engine& engine, CheckOption option) { return engine.options.IsTickedAndEnabled(option); }

// Unlike TickedAndEnabled, this ignores whether the box is enabled: a ticked box that is greyed
// out still counts.
bool Ticked(const Engine& engine, CheckOption option) { return engine.options.IsChecked(option); }

// Paths are compared as they stand, in upper case and with backslashes, so a caller must pass them
// in that form. Only the BED test is a substring match, which lets numbered files such as
// BORING\DATA\BED0001.XML through.
bool IsBoringMain(const std::string& p) {
  return p == "BORING\\BORING.XML" || p == "BORING\\PIC\\COREPIC.XML" || p == "BORING\\TEST\\GRNDTST.XML" ||
         p == "BORING\\OTHRS\\OTHRFLS.XML" || Contains(p, "BORING\\DATA\\BED");
}

bool IsSoilTestList(const std::string& p) {
  return Contains(p, "BORING\\TEST\\STB") || Contains(p, "BORING\\TEST\\STA") || Contains(p, "BORING\\TEST\\STS");
}

// The boring rows shared by both kinds; nullopt when the path is not a boring file.
std::optional<bool> BoringTarget(const Engine& engine, const std::string& p, bool boxOn) {
  // These files depend on the box alone. The two rows below exclude each other: with the box on,
  // an edition that has soil test lists makes the STB, STA and STS files targets and STLIST.XML
  // not, and any other edition the reverse.
  if (IsBoringMain(p)) return boxOn;
  if (p == "BORING\\TEST\\STLIST.XML") return boxOn && !shared::editions::HasSoilTestLists(GetXmlEdition(engine, p));
  if (IsSoilTestList(p)) return boxOn && shared::editions::HasSoilTestLists(GetXmlEdition(engine, p));
  return std::nullopt;
}

// Ties each management file to the box of its folder. INDEX_C.XML needs no box, and a path that
// matches no row is not a target.
bool IsCheckTargetC(const Engine& engine, const std::string& p) {
  auto box = [&](CheckOption option) { return TickedAndEnabled(engine, option); };
  if (p == "INDEX_C.XML") return true;
  if (p == "DRAWINGF\\DRAWING.XML" || p == "DRAWINGF\\DRAWINGF.XML") return box(CheckOption::FinalDrawings);
  if (p == "DRAWINGS\\DRAWING.XML" || p == "DRAWINGS\\DRAWINGS.XML") return box(CheckOption::OrderDrawings);
  if (p == "REGISTER\\REGISTER.XML") return box(CheckOption::ConstructionRegisters);
  // The condition asks whether the optional holds a value, not whether that value is true. A
  // boring file whose box is off therefore returns false here.
  if (const auto boring = BoringTarget(engine, p, box(CheckOption::ConstructionBoring))) return *boring;
  if (p == "OTHRS\\OTHRS.XML") return box(CheckOption::OtherDocuments) || box(CheckOption::OtherRecordDocuments);
  if (p == "PLAN\\PLAN.XML") return box(CheckOption::Plans);
  if (p == "MEET\\MEET.XML") return box(CheckOption::MeetingRecords);
  if (p == "PHOTO\\PHOTO.XML") return box(CheckOption::ConstructionPhotos);
  return false;
}

// Most rows ask only for the tick. Open reports and registers go past the local box helper,
// because they must be enabled as well.
bool IsCheckTargetD(const Engine& engine, const std::string& p) {
  static const char* const kSurveyFiles[] = {
      "SURVEY\\SURVEY.XML",          "SURVEY\\KITEN\\SURV_KTN.XML",  "SURVEY\\SUIJUN\\SURV_SJN.XML",
      "SURVEY\\CHIKEI\\SURV_CHI.XML", "SURVEY\\ROSEN\\SURV_RSN.XML",  "SURVEY\\KASEN\\SURV_KSN.XML",
      "SURVEY\\YOUCHI\\SURV_YCH.XML", "SURVEY\\OTHRSOYO\\SURV_OYO.XML", "SURVEY\\DOC\\SURV_DOC.XML",
  };
  auto box = [&](CheckOption option) { return Ticked(engine, option); };
  if (p == "INDEX_D.XML") return true;
  if (p == "REPORT\\REPORT.XML") return box(CheckOption::Reports);
  if (p == "OPENREP\\OPENREP.XML") return TickedAndEnabled(engine, CheckOption::OpenReports);
  if (p == "REGISTER\\REGISTER.XML") return TickedAndEnabled(engine, CheckOption::DesignRegisters);
  if (p == "DRAWING\\DRAWING.XML") return box(CheckOption::DesignDrawings);
  if (p == "PHOTO\\PHOTO.XML") return box(CheckOption::DesignPhotos);
  for (const char* survey : kSurveyFiles) {
    if (p == survey) return box(CheckOption::SurveyData);
  }
  // The edition is looked up for SURVEY.XML, not for this path: the survey management file decides
  // whether its edition has an SGTN folder at all.
  if (p == "SURVEY\\SGTN\\SURV_SGT.XML") {
    return box(CheckOption::SurveyData) &&
           shared::editions::SurveyHasSgtnFolder(GetXmlEdition(engine, "SURVEY\\SURVEY.XML"));
  }
  if (const auto boring = BoringTarget(engine, p, box(CheckOption::DesignBoring))) return *boring;
  return false;
}

using platform::ReplaceAll;

// The medium in place holds the management file of medium n.
bool HoldsMedium(const Engine& engine, int n) {
  // Without a root there is nowhere to look, so the answer is no before a file is searched for.
  if (engine.state.MediaRoot.empty()) return false;
  const auto index = MediumFileOf(engine.state, IndexFileName(engine));
  if (!index.ok()) return false;
  std::string number;
  GetXmlTagValue("メディア番号", index.path, number);
  // The number is compared as text, so medium 2 matches "2" but not "02". A value left empty
  // matches no medium.
  return number == std::to_string(n);
}

}  // namespace

// Compares the two files record by record at the same position, so a changed order counts as a
// difference. With three equal records in the work file and five in the master the result is true;
// with three in the master and five in the work file it is false. A file that cannot be opened
// also gives false.
bool CompareIdxData(const Engine& engine) {
  std::ifstream master(engine.WorkPath(shared::work::kMasterIdxData), std::ios::binary);
  std::ifstream work(engine.WorkPath(shared::work::kWorkIdxData), std::ios::binary);
  if (!master || !work) return false;
  // The records are compared as raw bytes, so the UTF-8 literal has to be converted to CP932
  // before it can equal a name field.
  const std::string mediaNoName = platform::Utf8ToCp932("メディア番号");
  std::array<char, kIdxRecord> m{}, w{};
  for (;;) {
    const std::size_t gotMaster = ReadBlock(master, m.data(), m.size());
    const std::size_t gotWork = ReadBlock(work, w.data(), w.size());
    // The comparison ends with the work file; a master record it lacks is not compared.
    if (gotWork < kIdxRecord) return true;
    if (gotMaster < kIdxRecord) return false;
    // A name that fills its whole field has no terminating zero; strnlen stops at the field's end
    // instead of running into the next field.
    const std::string name(m.data(), strnlen(m.data(), kIdxNameBytes));
    // The medium number may differ without making the files count as different, so its record is
    // passed over before the byte comparison.
    if (name == mediaNoName) continue;
    if (std::memcmp(m.data(), w.data(), kIdxRecord) != 0) return false;
  }
}

// Reads both files in step, 4096 bytes at a time. For 4096 against 5000 bytes the first blocks may
// match, but the second round reads 0 and 904 bytes and gives false. Two empty files are equal; a
// file that cannot be opened equals nothing.
bool FilesEqual(const fs::path& a, const fs::path& b) {
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  if (!first || !second) return false;
  constexpr std::size_t kBlock = 4096;
  std::array<char, kBlock> x{}, y{};
  for (;;) {
    const std::size_t gotA = ReadBlock(first, x.data(), x.size());
    const std::size_t gotB = ReadBlock(second, y.data(), y.size());
    if (gotA == gotB && gotA > 0 && std::memcmp(x.data(), y.data(), gotA) != 0) return false;
    // Only two full blocks can leave more to read. Files of exactly 4096 bytes go round once more,
    // read 0 and 0, and end as equal.
    if (gotA == kBlock && gotB == kBlock) continue;
    return gotA == gotB;
  }
}

// Adds one raw byte with the value 1 or 0, not the digit character. Whatever the file already
// holds stays in front of it.
void WriteDirectWorksFlag(Engine& engine) {
  std::ofstream out(engine.WorkPath(shared::work::kDirectWorksFlag), std::ios::binary | std::ios::app);
  const char flag = engine.options.IsChecked(CheckOption::DirectWorks) ? 1 : 0;
  out.put(flag);
}

bool IsCheckTarget(const Engine& engine, const std::string& xmlPath) {
  if (engine.state.CheckKind == "C") return IsCheckTargetC(engine, xmlPath);
  if (engine.state.CheckKind == "D") return IsCheckTargetD(engine, xmlPath);
  return false;
}

// Returns nothing, so callers must look at CancelFlag afterwards. Without it, MediaRoot points to
// a medium whose number was confirmed and the listing is held; with it, the run is to stop and the
// progress display stays hidden.
void AskForOtherMedium(Engine& engine, int mediumNo) {
  EngineState& st = engine.state;
  engine.state.mediumListing.Clear();  // whatever is put in is listed afresh
  UserInterface& ui = engine.Ui();
  ui.ShowProgress(false);
  const std::string prompt = std::to_string(mediumNo) + "枚目のメディアをドライブに挿入してOKボタンをクリックするか、" +
                             "参照ボタンを使用してINDEXファイルを選択してください。";
  if (const BatchInputs* batch = engine.CurrentRun().Batch()) {
    // Unattended: the pattern is tried once; nobody could insert another medium.
    if (const std::string& pattern = batch->indexPattern; pattern.find("<>") != std::string::npos) {
      // For medium 2 a pattern such as M<>\INDEX_C.XML becomes M2\INDEX_C.XML, and its folder part
      // becomes the root. A pattern without "<>" would name the same place for every medium, so it
      // is not tried and the run is cancelled.
      st.MediaRoot = platform::AnyFolderPart(ReplaceAll(pattern, "<>", std::to_string(mediumNo)));
      if (HoldsMedium(engine, mediumNo)) {
        // The medium now in hand stays until the next is asked for, as within a pass.
        engine.state.mediumListing.Hold();
        ui.ShowProgress(true);
        return;
      }
    }
    WriteFailureReason(engine, std::to_string(mediumNo) + "枚目のメディアが見つかりません。処理を中断します。");
    st.CancelFlag = true;
    return;
  }
  for (;;) {
    std::string root;
    if (!ui.AskForAnotherMedium(prompt, &root)) {
      platform::MessageBoxRequest box;
      box.text = "処理を中断してよろしいですか？";
      box.caption = "メッセージ";
      box.icon = platform::BoxIcon::Warning;
      box.buttons = platform::BoxButtons::OkCancel;
      box.defaultResult = platform::BoxResult::Ok;
      // Only OK gives up the run. Any other answer leads back to the request for the medium.
      if (platform::ShowMessageBox(box) == platform::BoxResult::Ok) {
        st.CancelFlag = true;
        return;
      }
      continue;
    }
    // The root must be set before the test, because HoldsMedium looks for the management file
    // through the engine state.
    st.MediaRoot = root;
    if (HoldsMedium(engine, mediumNo)) {
      engine.state.mediumListing.Hold();
      ui.ShowProgress(true);
      return;
    }
    platform::MessageBoxRequest wrong;
    wrong.text = "正しいメディアを挿入してください。";
    wrong.caption = "メッセージ";
    wrong.icon = platform::BoxIcon::Error;
    platform::ShowMessageBox(wrong);
  }
}

}  // namespace varnel::engine
