#include "engine/outside_scan.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/index_check.h"
#include "engine/management_scan.h"
#include "engine/result_grids.h"
#include "engine/staging.h"
#include "platform/cp932.h"
#include "platform/kept_parse.h"
#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/regular_file.h"
#include "platform/splitters.h"
#include "platform/temp_folder.h"
#include "platform/upper_case.h"
#include "platform/xml.h"
#include "platform/xml_reasons.h"
#include "shared/folder_layout.h"
#include "shared/raw_scan.h"
#include "text_parts.h"

namespace varnel::engine {

namespace {

std::filesystem::path MorvathProgram(const Engine& engine) {
#if defined(_WIN32)
  return engine.programFolder / "Morvath.exe";
#else
  return engine.programFolder / "Morvath";
#endif
}

std::string TempFolderText(const Engine& engine) {
  if (!engine.state.TempFolder.empty()) return engine.state.TempFolder;
  try {
    return platform::UserTempFolderText();
  } catch (...) {
    return {};
  }
}

// The medium folder as an argument: without its trailing separator, except for a root,
// which keeps it ("E:" alone would mean the current folder of drive E).
std::string MediumArgument(const std::string& mediaRoot) {
  std::filesystem::path root(mediaRoot);
  std::string text = root.string();
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) {
    const std::string shorter = text.substr(0, text.size() - 1);
    if (!std::filesystem::path(shorter).has_relative_path()) break;
    text = shorter;
  }
  return text;
}


namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The DOCTYPE is looked for in this much of a file's head only: the DTD it names there is a
// guess of what the parse will load, which the parse itself confirms.
constexpr std::size_t kDoctypeHeadBytes = 8192;

// The check's own judgement of the medium in hand, before anything else is done with it:
// each management file is read once, by the validating parse its checker would make of the
// staged copy (the program's DTDs laid beside the copy as the staging lays them), and the
// parse is kept for that checker; the copy is what the staging takes. A later medium's file
// of the same bytes as the staged one is compared, not parsed again.
class MediumJudgement {
 public:
  MediumJudgement(Engine& engine, fs::path medium, fs::path scanFolder, Clock::time_point deadline)
      : engine_(engine), medium_(std::move(medium)), scanFolder_(std::move(scanFolder)), deadline_(deadline) {}

  // False when the parse of a file ran past the deadline.
  bool Judge(const std::vector<KanriListRow>& table) {
    if (engine_.state.MediaNo == 0) engine_.state.ScannedDoctypes.clear();
    engine_.state.scanDoctypes.clear();
    for (const KanriListRow& row : table) {
      if (row.kind == engine_.state.CheckKind && !row.dtdPath.empty()) dtds_.push_back(row.dtdPath);
    }
    // The pass lists the medium's folders as it asks about them: the scan's look-ups read them too.
    platform::ListingCache* listing = &engine_.state.mediumListing;
    for (const ScanTarget& target : ScanTargets(medium_, table, listing)) {
      if (Clock::now() >= deadline_) return false;
      const auto file = platform::FindPathNoCase(medium_, target.rel, listing);
      if (file && !JudgeFile(*file, target)) return false;
    }
    return true;
  }
  const std::vector<ScanFinding>& Findings() const { return findings_; }

 private:
  void Refuse(const std::string& rel, std::string why) { findings_.push_back({rel, std::move(why)}); }
  void JudgeDtd(const ScanTarget& target, const std::string& systemId) {
    if (!target.dtdBeside) return;
    if (auto refused = DtdBesideRefusal(medium_, target.rel, systemId, &engine_.state.mediumListing)) {
      Refuse(target.rel, std::move(*refused));
    }
  }

  bool JudgeFile(const fs::path& file, const ScanTarget& target) {
    // The pass resolved the medium's root once: each reader checks the file against that.
    platform::ListingCache* listing = &engine_.state.mediumListing;
    platform::MediumFileReader reader(medium_, file, listing);
    if (!reader.IsOpen()) return true;  // not a regular file of the medium: the engine reports it
    const platform::MediumFile found = platform::InspectMediumFile(medium_, file, listing);
    if (found.size > platform::kMaxXmlFileBytes) {
      Refuse(target.rel, platform::kXmlOverLimitText);
      return true;
    }
    const std::string key = platform::AsciiUpperCase(target.rel);
    if (engine_.state.MediaNo > 0) {
      const auto known = engine_.state.ScannedDoctypes.find(key);
      const fs::path staged = engine_.WorkCdPath(target.rel);
      std::error_code ec;
      if (known != engine_.state.ScannedDoctypes.end() && fs::file_size(staged, ec) == found.size && !ec &&
          FilesEqual(staged, found.path)) {
        JudgeDtd(target, known->second);
        return true;
      }
    }
    // A numbered data file is checked by the tree of its sheet: its reading here is the
    // well-formedness alone.
    if (!target.dtdBeside) return Stream(reader, file, target, found);
    // The DTD the head of the file names is laid alone; a parse that asks for another one is
    // made again with every DTD of the folder laid.
    const std::string named = shared::ScanDoctypeDtd(found.path, kDoctypeHeadBytes);
    const bool allLaid = LayDtdsFor(target.rel, named);
    auto copy = std::make_unique<ScanCopy>(scanFolder_, target.rel, found);
    platform::XmlOutline outline;
    platform::XmlParseOptions options;
    options.allowedEntityRoots = {scanFolder_};
    options.outline = &outline;
    // The management file is small, and its checker may walk its tree: kept whole, one parse
    // serves either walk.
    options.keepTree = platform::AsciiUpperCase(target.rel) == IndexFileName(engine_);
    options.deadline = deadline_;
    platform::XmlParseResult parsed = platform::ParseXmlFile(reader, copy->Path(), found.size, options, copy->Sink());
    if (parsed.timedOut) return false;
    // Another DTD named, or any file more asked for (an internal subset's entities).
    const bool onlyItsDtd = parsed.externalLoads <= 1;
    if (!allLaid && ((!parsed.systemId.empty() && platform::AsciiUpperCase(parsed.systemId) != named) || !onlyItsDtd)) {
      copy.reset();
      LayDtdsFor(target.rel, {});
      platform::MediumFileReader again(medium_, file, listing);
      if (!again.IsOpen()) return true;
      copy = std::make_unique<ScanCopy>(scanFolder_, target.rel, found);
      outline = {};
      parsed = platform::ParseXmlFile(again, copy->Path(), found.size, options, copy->Sink());
      if (parsed.timedOut) return false;
    }
    if (!parsed.wellFormed || parsed.overLimit || parsed.incomplete) {
      // The refusal is told as the file streams: read it again for that (a broken file only).
      copy.reset();
      platform::MediumFileReader again(medium_, file, listing);
      return !again.IsOpen() || Stream(again, file, target, found);
    }
    // The staging lays a named DTD alone only for a parse that loaded nothing else.
    if (parsed.externalLoads <= 1) engine_.state.scanDoctypes[key] = parsed.systemId;
    JudgeDtd(target, parsed.systemId);
    // Only the DTDs of its own folder were laid: a DOCTYPE naming one below it is the
    // checker's own parse to read.
    const bool besideIt = parsed.systemId.find_first_of("/\\") == std::string::npos;
    if (copy->Keep() && besideIt) {
      platform::KeepParse(copy->Path(), {std::move(parsed), std::move(outline), options.keepTree});
    }
    return true;
  }

  bool Stream(platform::MediumFileReader& reader, const fs::path& file, const ScanTarget& target,
              const platform::MediumFile& found) {
    ScanCopy copy(scanFolder_, target.rel, found);
    const platform::XmlStreamResult scanned = platform::StreamXmlFile(reader, file, {}, copy.Sink());
    if (scanned.wellFormed) copy.Keep();
    if (auto refused = StreamRefusal(scanned)) {
      Refuse(target.rel, std::move(*refused));
      return true;
    }
    JudgeDtd(target, scanned.systemId);
    return true;
  }

  // The program's DTDs of the file's folder, where the staging puts them beside its copy
  // (linked where the file system lets it: they are only read): the one named alone when it
  // is one of them and names no other file, else all of them. True when all are laid.
  bool LayDtdsFor(const std::string& rel, const std::string& named) {
    const std::string folder = platform::AsciiUpperCase(FolderPart(rel));
    if (laid_.contains(folder)) return true;
    std::vector<std::pair<std::string, fs::path>> dtds;  // the table's path, the program's file
    for (const std::string& dtd : dtds_) {
      if (named.empty() || platform::AsciiUpperCase(FolderPart(dtd)) != folder ||
          platform::AsciiUpperCase(FileNamePart(dtd)) != named) {
        continue;
      }
      const auto program = engine_.ProgramDtd(FileNamePart(dtd));
      if (program && engine_.ProgramDtdStandsAlone(*program)) dtds.emplace_back(dtd, *program);
      break;
    }
    const bool alone = !dtds.empty();
    if (!alone) {
      laid_.insert(folder);
      for (const std::string& dtd : dtds_) {
        if (platform::AsciiUpperCase(FolderPart(dtd)) != folder) continue;
        const auto program = engine_.ProgramDtd(FileNamePart(dtd));
        if (program) dtds.emplace_back(dtd, *program);  // else the staging fails the run for it
      }
    }
    for (const auto& [dtd, program] : dtds) {
      const fs::path target = shared::scan::CopyPath(scanFolder_, FolderPart(dtd) + program.filename().string());
      std::error_code ec;
      if (fs::exists(target, ec)) continue;
      fs::create_directories(target.parent_path(), ec);
      fs::create_hard_link(engine_.ProgramFileTarget(program), target, ec);
      if (ec) fs::copy_file(program, target, ec);
    }
    return !alone;
  }

  Engine& engine_;
  const fs::path medium_;
  const fs::path scanFolder_;
  const Clock::time_point deadline_;
  std::vector<std::string> dtds_;  // of the medium's kind, as the table names them
  std::set<std::string> laid_;     // folders whose DTDs were all laid
  std::vector<ScanFinding> findings_;
};

// Leaves the verdict of the check's judgement for Morvath; false when it could not judge the
// medium (no table, no parser reasons, no medium folder), which Morvath then scans and tells
// itself, or when the judgement ran past the deadline (timedOut).
bool LeaveVerdict(Engine& engine, const std::string& mediumArgument, const fs::path& scanFolder,
                  Clock::time_point deadline, bool& timedOut) {
  timedOut = false;
  std::error_code ec;
  const fs::path medium(mediumArgument);
  if (!fs::is_directory(medium, ec)) return false;
  const auto table = KanriList(engine);
  if (!table || platform::LoadXmlReasons(engine.programFolder)) return false;
  if (!fs::create_directories(scanFolder, ec) && !fs::is_directory(scanFolder, ec)) return false;
  MediumJudgement judgement(engine, medium, scanFolder, deadline);
  if (!judgement.Judge(*table)) {
    timedOut = true;
    return false;
  }
  // Only Morvath, started next, reads it: nothing of it need outlast a crash.
  return platform::WriteRegularFile(scanFolder / kScanVerdictName, VerdictText(mediumArgument, judgement.Findings()),
                                    platform::Lasting::ForThisRun) == platform::RegularFileWrite::Written;
}

}  // namespace

void CheckCorvPathLength(Engine& engine) {
  // The paths first: a message may stop the run (the table is not copied for it).
  std::vector<std::string> tooLong;
  for (const auto& entry : engine.state.media.files) {
    const std::string_view first = std::string_view(entry.Name).substr(0, entry.Name.find('/'));
    if (first != "CORV" && first != "BIMCIM") continue;
    if (platform::Cp932Length(entry.Path) >= 256) tooLong.push_back(entry.Path);
  }
  for (const std::string& path : tooLong) AddFileStrcFinding(engine, {std::string(ids::kPathTooLong), {path}});
}

bool RunMorvathCheck(Engine& engine) {
  const std::string temp = TempFolderText(engine);
  const std::filesystem::path log = std::filesystem::path(temp) / kMorvathLogName;
  std::error_code ec;
  std::filesystem::remove(log, ec);

  engine.state.MorvathFailure.clear();
  engine.state.MorvathRefusals.clear();
  ScanCopies::Remove(engine);  // a scan that leaves none must not be staged from an earlier one
  // A medium that keeps the scan busy (an endless file, a pipe) must not hang the run: the
  // judgement and Morvath share one time limit.
  const Clock::time_point deadline = Clock::now() + engine.outsideScanTimeLimit;
  const std::string medium = MediumArgument(engine.state.MediaRoot);
  bool timedOut = false;
  if (!temp.empty()) LeaveVerdict(engine, medium, shared::scan::FolderIn(temp), deadline, timedOut);
  platform::ProcessResult result;
  if (!timedOut) {
    platform::ProcessOptions options;
    options.hidden = false;
    options.timeout = std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                               std::chrono::milliseconds(1));
    result = platform::RunProcess(MorvathProgram(engine), {medium, log.string()}, options);
    if (!result.started || temp.empty()) {
      ReportFailure(engine, "XMLのチェックに失敗しました。処理を中断します。");
      return false;
    }
  }
  if (timedOut || result.timedOut) {
    platform::DropKeptParses();
    std::filesystem::remove(log, ec);
    engine.state.MorvathFailure = "XMLのチェックが制限時間(" +
                                  std::to_string(engine.outsideScanTimeLimit.count() / 1000) +
                                  "秒)内に終わりませんでした。処理を中断します。";
    ReportFailure(engine, engine.state.MorvathFailure);
    return false;
  }
  if (!std::filesystem::exists(log, ec)) {
    ReportFailure(engine, "Tolvane.logの作成に失敗しました。処理を中断します。");
    return false;
  }
  bool passed = false;
  if (auto lines = platform::ReadCp932Lines(log); lines && !lines->empty()) {
    passed = lines->front() == "1";
    // The lines after the mark name each refused file and why: "<file> TAB <why>".
    for (std::size_t i = 1; !passed && i < lines->size(); ++i) {
      const std::string& line = (*lines)[i];
      const auto tab = line.find('\t');
      if (tab == std::string::npos || tab == 0) continue;
      engine.state.MorvathRefusals.push_back(line.substr(0, tab) + ":" + line.substr(tab + 1));
    }
  }
  std::filesystem::remove(log, ec);
  return passed;
}

std::string MorvathRefusalReason(const Engine& engine) {
  return "XMLあるいはDTDが不正です。または、XMLに対応するDTDが存在しないものがあります。" +
         FindingsInReason(engine.state.MorvathRefusals);
}

std::string FindingsInReason(const std::vector<std::string>& findings) {
  std::string text;
  for (std::size_t i = 0; i < findings.size() && i < kShownInReason; ++i) text += " " + findings[i];
  if (findings.size() > kShownInReason) {
    text += " ほか" + std::to_string(findings.size() - kShownInReason) + "件（全" + std::to_string(findings.size()) +
            "件）";
  }
  return text;
}

void RewordDtdNotFound(Engine& engine) {
  GridModel& grid = engine.grids[kGridXmlStructure];
  std::optional<std::string> text;
  for (std::size_t row = 1; row < grid.RowCount(); ++row) {
    if (grid.Cell(row, 2).find(platform::kObjectNotFound) == std::string::npos) continue;
    if (!text) text = FindingMessage(engine, {std::string(ids::kDtdCombination), {}});
    if (!text) break;
    grid.SetCell(row, 2, MarkedText(engine.Findings(), ids::kDtdCombination, *text));
    grid.SetId(row, std::string(ids::kDtdCombination));
  }
  engine.Ui().RefreshGrid(kGridXmlStructure);
}

void GetCimGuideText(const Engine& engine, std::string& text) {
  text = engine.options.IsChecked(CheckOption::BimCimWorks) ? engine.state.CimGuideText : std::string();
}

void GetCorvBasisText(const Engine& engine, std::string& text) {
  text = engine.options.IsChecked(CheckOption::CorvWorks) ? engine.state.CorvBasisText : std::string();
}

int CountSubstring(const std::string& pattern, const std::string& text) {
  if (pattern.empty()) return 0;
  int count = 0;
  for (auto pos = text.find(pattern); pos != std::string::npos; pos = text.find(pattern, pos + pattern.size())) {
    ++count;
  }
  return count;
}

}  // namespace varnel::engine
