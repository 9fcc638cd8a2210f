#include "engine/index_check.h"

#include <algorithm>
#include <fstream>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/compatibility.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/findings.h"
#include "engine/kanri_list.h"
#include "engine/outside_scan.h"
#include "engine/plugin_calls.h"
#include "engine/result_grids.h"
#include "engine/staging.h"
#include "platform/int_text.h"
#include "platform/kept_parse.h"
#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"
#include "shared/edition_thresholds.h"
#include "shared/folder_layout.h"

namespace varnel::engine {

namespace fs = std::filesystem;
using namespace shared::edition_literals;

namespace {

constexpr const char* kFatalReason = "エラーが発生しました。処理を中止します。";
// Left in the status slot before the plug-in call: a failed call leaves it there.
constexpr const char* kCallPending = "\x01";

// Every DTD of the management file's editions, as the registry names them.
std::vector<std::string> IndexDtds(const Engine& engine) {
  std::vector<std::string> names;
  const std::string index = IndexFileName(engine);
  for (const shared::ManagementFile& file : shared::ManagementFiles()) {
    if (file.xmlPath != index) continue;
    for (const shared::EditionRow& row : file.editions) {
      if (!row.dtd.empty() && std::find(names.begin(), names.end(), row.dtd) == names.end()) names.emplace_back(row.dtd);
    }
  }
  return names;
}

// The management file's DTDs in the work folder ("INDE_<k>" ... ".DTD"), of whichever edition.
void RemoveProgramDtds(Engine& engine) {
  const std::string prefix = "INDE_" + engine.state.CheckKind;
  std::error_code ec;
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(engine.WorkPath(""), ec)) {
    const std::string name = platform::AsciiUpperCase(entry.path().filename().string());
    if (name.starts_with(prefix) && name.ends_with(".DTD")) found.push_back(entry.path());
  }
  for (const fs::path& file : found) ForceDeleteFile(file);
}

// Whether the DOCTYPE near the head of the file names dtd as its system identifier.
bool DoctypeNames(const fs::path& file, const std::string& dtd) {
  std::ifstream in(file, std::ios::binary);
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  const std::size_t start = head.find("<!DOCTYPE");
  if (start == std::string::npos) return false;
  const std::size_t end = head.find_first_of("[>", start);
  if (end == std::string::npos) return false;
  const std::string declaration = head.substr(start, end - start);
  return declaration.find('"' + dtd + '"') != std::string::npos || declaration.find('\'' + dtd + '\'') != std::string::npos;
}

// The program's own DTDs beside the work copy, so the plug-in validates against them: only
// the one the copy's DOCTYPE names when the scan of the medium read that one, since the parse
// loads no other and each new file costs more than the check of a small medium. Returns what
// the program folder lacks of them (missing or empty), "" when nothing.
std::string PlaceProgramDtds(Engine& engine, const fs::path& workCopy) {
  RemoveProgramDtds(engine);
  const std::vector<std::string> names = IndexDtds(engine);
  const auto scanned = engine.state.scanDoctypes.find(platform::AsciiUpperCase(IndexFileName(engine)));
  const bool named = scanned != engine.state.scanDoctypes.end() &&
                     std::find(names.begin(), names.end(), scanned->second) != names.end() &&
                     DoctypeNames(workCopy, scanned->second);
  std::string lacking;
  std::error_code ec;
  for (const std::string& name : names) {
    if (const auto source = engine.ProgramDtd(name)) {
      if (!named || name == scanned->second) {
        fs::copy_file(*source, engine.WorkPath(name), fs::copy_options::overwrite_existing, ec);
      }
    } else if (lacking.empty()) {
      lacking = platform::MissingDataFileText(engine.programFolder / "DtdLib" / name);
    }
  }
  return lacking;
}

// The scan's parse of the management file serves the checker's parse of its work copy when
// that parse would read what the scan's read: the same bytes, and the one DTD it loaded, of
// the same bytes, under the same name beside the copy. Only a valid parse is passed on (an
// invalid one's texts may name where it was read). No other parse asks for it: one not
// passed on goes, so that its tree is not held beside the one the checker builds.
void PassScanParse(const Engine& engine, const fs::path& workCopy) {
  const std::string index = IndexFileName(engine);
  const auto scanCopy = ScanCopyOf(engine, index, MediumFileOf(engine.state, index));
  if (!scanCopy) return;
  std::optional<platform::KeptParse> kept = platform::TakeParse(*scanCopy);
  if (!kept) return;
  const platform::XmlParseResult& parse = kept->parse;
  const std::string& dtd = parse.systemId;
  std::error_code ec;
  const fs::path scanned = shared::scan::CopyPath(shared::scan::FolderIn(engine.state.TempFolder), dtd);
  const fs::path beside = engine.WorkPath(dtd);
  const bool same = parse.valid && parse.externalLoads == 1 && !dtd.empty() && FilesEqual(*scanCopy, workCopy) &&
                    dtd.find_first_of("/\\") == std::string::npos && fs::is_regular_file(scanned, ec) &&
                    fs::is_regular_file(beside, ec) && FilesEqual(scanned, beside);
  if (same) platform::KeepParse(workCopy, std::move(*kept));
}

void ReportNumberFailure(Engine& engine, const std::string& text) {
  engine.Ui().ShowProgress(false);
  ReportFailure(engine, text);
}

// Why a management file whose name is there is not read: only a regular file of the
// medium is (a name that leads nowhere is a link to nothing, or a loop of links).
std::optional<std::string_view> RefusalFinding(platform::MediumFileKind kind) {
  switch (kind) {
    case platform::MediumFileKind::Outside: return ids::kIndexLinkOutside;
    case platform::MediumFileKind::NotRegular: return ids::kIndexNotRegular;
    case platform::MediumFileKind::Absent: return ids::kIndexLinkBroken;
    case platform::MediumFileKind::Regular: break;
  }
  return std::nullopt;
}

// Batch: the reason why the management file stops the run, kept as the run's reason.
void WriteIndexReason(Engine& engine, const std::string& message) {
  if (!engine.IsBatch()) return;
  WriteFailureReason(engine, message);
  engine.state.IndexReasonWritten = true;
}

// The management file refused: its finding of the XML構成 list, whose text is also the batch
// run's reason.
IndexAnswer Refused(Engine& engine, Finding finding) {
  if (const std::optional<std::string> text = FindingMessage(engine, finding)) WriteIndexReason(engine, *text);
  return {false, {XmlAnswer::Kind::Refused, std::move(finding)}};
}

// The XML構成 findings of the management file on this medium, which the report of a run it
// stops never shows.
std::string IndexFindingsText(const Engine& engine) {
  const EngineState& st = engine.state;
  const std::string index = IndexFileName(engine);
  const std::string medium = std::to_string(st.MediaNo);
  std::vector<std::string> findings;
  for (const TStrcErrTbl& row : st.StrcErrTbl) {
    if (row.FName == index && row.MNo == medium) findings.push_back(row.FName + ":" + row.Msg);
  }
  return FindingsInReason(findings);
}

// Steps 4 to 7 on the work copy: the answer (passed when the file went through), or the media
// numbers failed.
IndexAnswer CheckWorkCopy(Engine& engine, const fs::path& workCopy) {
  EngineState& st = engine.state;
  const std::string index = IndexFileName(engine);
  std::string number, total, start;
  GetXmlTagValues({{"メディア番号", &number},
                   {"メディア総枚数", &total},
                   {st.CheckKind == "C" ? "工期開始日" : "履行期間-着手", &start}},
                  workCopy);
  st.StartDate = start;

  if (CheckMediaNumbers(engine, number, total)) return {true, {}};
  st.MediaNo = *platform::ParseInt(number);
  st.MediaCount = *platform::ParseInt(total);
  if (engine.options.IsChecked(CheckOption::OnlineDelivery)) {
    st.MediaNo = 1;
    st.MediaCount = 1;
  }

  RegisterXmlEdition(engine, std::to_string(st.MediaNo), index);
  const shared::Edition edition = GetXmlEdition(engine, index);
  if (edition.IsUnknown() || shared::editions::IsOldLayout(edition)) {
    return Refused(engine, UnknownEditionFinding(engine, index));
  }
  if (st.CheckKind == "C" && edition == "H2209"_edition) WriteDirectWorksFlag(engine);

  // A later medium's work file is written anew by this call; one left by an earlier
  // medium must not be compared in its place.
  std::error_code ec;
  const fs::path master = engine.WorkPath(shared::work::kMasterIdxData);
  const fs::path work = engine.WorkPath(shared::work::kWorkIdxData);
  if (fs::exists(master, ec)) ForceDeleteFile(work);

  // The same plug-in and export as any other XML, with the editions another plug-in serves.
  const ParseBinding binding = BindParse(engine, index, edition.Code());
  std::string status = kCallPending;
  CallDllMSXMLParsing(engine, binding.plugin, index, binding.exportName, status);
  if (status == kCallPending) {
    // The plug-in or its export could not be loaded: the file is unchecked, so the run
    // cannot go on. The failed call wrote its reason already, with what the checker told.
    st.IndexReasonWritten = engine.IsBatch();
    Finding unchecked{std::string(ids::kIndexNotChecked), {CallFailureText(index + ":CallDllMSXMLParsing")}};
    return {false, {XmlAnswer::Kind::Refused, std::move(unchecked)}};
  }
  IndexAnswer answer{false, XmlAnswer::FromStatus(status)};

  const int first = FindCheckedXmlMedia(engine, index);
  if (first == 0) RecordCheckedXml(engine, index);

  if (answer.answer.kind == XmlAnswer::Kind::Passed && fs::exists(master, ec) && fs::exists(work, ec) &&
      !CompareIdxData(engine)) {
    Finding differs{std::string(ids::kDiffersFromMedium), {std::to_string(st.MediaNo), index, std::to_string(first)}};
    if (engine.IsBatch()) {
      if (const std::optional<std::string> text = FindingMessage(engine, differs)) WriteFailureReason(engine, *text);
    }
    answer.answer = XmlAnswer::NotCheckedFor(std::move(differs));
  }
  return answer;
}

}  // namespace

std::string IndexFileName(const Engine& engine) { return "INDEX_" + engine.state.CheckKind + ".XML"; }

IndexAnswer CheckIndexFile(Engine& engine) {
  const std::string index = IndexFileName(engine);
  const fs::path workCopy = engine.WorkPath(index);
  engine.state.IndexReasonWritten = false;

  // A fresh work copy of the management file (only ever of a regular file inside the medium),
  // its REGISTER folder patch and the DTDs it needs.
  ForceDeleteFile(workCopy);
  const fs::path root(engine.state.MediaRoot);
  if (const auto source = FindOnMedium(engine.state, index)) {
    const platform::MediumFileKind kind = platform::InspectMediumFile(root, *source, &engine.state.mediumListing).kind;
    if (const auto refusal = RefusalFinding(kind)) {
      return Refused(engine, {std::string(*refusal), {index}});
    }
    StageMediumFile(engine, index, *source, workCopy, false);  // staged under CD\ as well
  }
  PatchRegisterOrgFolderInfo(engine);
  IndexAnswer answer;
  if (const std::string lacking = PlaceProgramDtds(engine, workCopy); !lacking.empty()) {
    // Validated against nothing, the file would be refused for a fault it does not have.
    answer = Refused(engine, {std::string(ids::kIndexNotChecked), {lacking}});
  } else {
    PassScanParse(engine, workCopy);
    answer = CheckWorkCopy(engine, workCopy);
  }

  // Clean up; a parse passed on that the checker did not take goes with its file.
  platform::TakeParse(workCopy);
  ForceDeleteFile(workCopy);
  RemoveProgramDtds(engine);
  return answer;
}

bool CheckMediaNumbers(Engine& engine, const std::string& numberText, const std::string& totalText) {
  const EngineState& st = engine.state;
  bool failed = false;
  auto fail = [&](const std::string& text) {
    ReportNumberFailure(engine, text);
    failed = true;
  };
  // Both missing values are told; the rest only up to the first failure.
  if (numberText.empty()) fail("メディア番号が記入されていないか、Shift-JIS以外の文字コードで記述されている可能性があります。");
  if (totalText.empty()) fail("メディア総枚数が記入されていません。");
  if (failed) return true;

  const auto number = platform::ParseInt(numberText);
  if (!number) {
    fail("メディア番号に半角数字以外の文字が使用されています。");
    return true;
  }
  const auto total = platform::ParseInt(totalText);
  if (!total) {
    fail("メディア総枚数に半角数字以外の文字が使用されています。");
    return true;
  }

  if (engine.options.IsChecked(CheckOption::OnlineDelivery)) {
    // An online delivery declares medium 0 of 0.
    if (*number != 0) fail("メディア番号が正しくありません。");
    else if (*total != 0) fail("メディア総枚数が正しくありません。");
    return failed;
  }
  if (*number <= 0) {
    fail("メディア番号が正しくありません。");
  } else if (*total <= 0) {
    fail("メディア総枚数が正しくありません。");
  } else if (*number != st.MediaNo + 1) {
    std::string text =
        "メディア番号の順番が正しくありません。" + std::to_string(st.MediaNo + 1) + "枚目のメディアをセットしてください。";
    // Nobody sets a medium in a batch job: it is given all of them by one pattern.
    if (const BatchInputs* batch = engine.CurrentRun().Batch()) text += PlaceholderHint(*batch, *number);
    fail(text);
  } else if (st.MediaCount != 0 && *total != st.MediaCount) {
    fail("メディア総枚数が正しくありません。");
  }
  return failed;
}

IndexVerdict HandleIndexCheckResult(Engine& engine, const IndexAnswer& answer) {
  EngineState& st = engine.state;
  UserInterface& ui = engine.Ui();
  if (answer.numbersFailed) {
    // Batch: the specific text the number check wrote stays the reason.
    if (!engine.IsBatch()) return IndexVerdict::AskAgain;
    return st.AutoMode == "1" ? IndexVerdict::RunEnds : IndexVerdict::AskAgain;
  }
  const XmlAnswer::Kind kind = answer.answer.kind;
  if (kind == XmlAnswer::Kind::Refused) {
    ui.RestoreCursor();
    // The run stops before its lists are marked: this one is marked now.
    AddXmlStrcFinding(engine, st.MediaNo, IndexFileName(engine), answer.answer.finding, /*markNow=*/true);
    ShowXmlStrcErrors(engine);
    ui.RefreshGrid(kGridXmlStructure);
    UpdateTabCaptions(engine);
    // A failure the check told itself (the file refused, its edition unknown, its checker
    // not called) keeps its own text as the batch reason; a plug-in's gets the general one,
    // in batch followed by the findings that caused it.
    if (!engine.IsBatch()) {
      ReportFailure(engine, kFatalReason);
    } else if (!st.IndexReasonWritten) {
      ReportFailure(engine, std::string(kFatalReason) + IndexFindingsText(engine));
    }
    ui.ShowResultTabs(true);
    engine.grids.activePage = static_cast<int>(kGridXmlStructure);
    ui.SelectResultPage(static_cast<int>(kGridXmlStructure));
    return IndexVerdict::RunEnds;
  }
  if (kind == XmlAnswer::Kind::NotChecked) {
    AddFileStrcFinding(engine, answer.answer.finding);
    ui.RefreshGrid(kGridFileStructure);
    return IndexVerdict::CheckMedium;
  }
  if (kind == XmlAnswer::Kind::Stopped) {
    ShowInterruptedResults(engine);
    return IndexVerdict::RunEnds;
  }
  // A notice of the file's encoding is given by its file-structure answer ("3") alone.
  return IndexVerdict::CheckMedium;
}

}  // namespace varnel::engine
