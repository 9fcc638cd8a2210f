/*
 * Stages the boring data of each medium and, after the last medium, runs the checks on it.
 * CopyBoringFiles fills the work copy, puts real file names into the XML table and collects the
 * DTDs that the data files name; CheckRun later reports the missing ones. The run functions take
 * the edition from the staged XMLs, call the plug-in for it and, for bed logs and soil tests, turn
 * the message file it leaves into findings. CancelFlag in the engine's state is how a plug-in's
 * stop reaches the caller, since the functions that return a bool return true even then.
 */
#include "engine/boring_runs.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/compatibility.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/findings.h"
#include "engine/folder_structure.h"
#include "engine/index_check.h"
#include "engine/plugin_calls.h"
#include "engine/result_grids.h"
#include "engine/staging.h"
#include "platform/cp932.h"
#include "platform/hooks.h"
#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"
#include "shared/edition_thresholds.h"
#include "shared/raw_scan.h"
#include "shared/record_layouts.h"
#include "shared/work_record.h"

namespace varnel::engine {

namespace fs = std::filesystem;
using namespace shared::edition_literals;

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

constexpr const char* kBoringXml = "BORING\\BORING.XML";
constexpr const char* kGrndtstXml = "BORING\\TEST\\GRNDTST.XML";
constexpr const char* kBedXml = "BORING\\DATA\\BED0000.XML";  // as XMLKanriList.CSV names the logs


// The comparison is exact, letter case included, so callers build the name from the upper-cased
// folder.
bool HasDtdRow(const BoringDtdTable& dtds, const std::string& fullName) {
  for (const auto& row : dtds)
    if (row.DTDFullName == fullName) return true;
  return false;
}

// A row for a DTD named beside a data file; a name that would lead out of the folder
// counts as missing.
void AddDtdRow(const Engine& engine, BoringDtdTable& dtds, const std::string& folder, const fs::path& mediumFolder,
               const std::string& dtd) {
  const auto beside = platform::PathFromNames(mediumFolder, {dtd});
  std::error_code ec;
  TBrgSitChkDtdFiles row;
  // A row with boolExist false is what CheckRun later reports as a missing file, under the medium
  // noted in MediaNo.
  row.boolExist =
      beside && platform::InspectMediumFile(fs::path(engine.state.MediaRoot), *beside, &engine.state.mediumListing).ok();
  // No separator is put between folder and dtd: folder has to bring its own.
  row.DTDFullName = "BORING\\" + folder + dtd;
  row.MediaNo = engine.state.MediaNo;
  dtds.push_back(std::move(row));
}

// The boring-log and soil-test series: one DTD row for the first file of the series.
void SeriesDtdRow(const Engine& engine, BoringDtdTable& dtds, const std::string& folder, const fs::path& mediumFile,
                  std::initializer_list<const char*> editions) {
  // A file for which no DTD name is found gets no row, so nothing is reported as missing for it
  // here.
  const std::string dtd = shared::ScanDoctypeDtd(mediumFile);
  if (dtd.empty()) return;
  for (const char* known : editions) {
    // The four digits before the extension: "BED0210.DTD" has 11 characters, so position 3 gives
    // "0210"; "ST0300.DTD" has 10, so position 2 gives "0300". A DTD name containing those digits
    // counts as the known DTD if that one already has a row.
    const std::string number = std::string(known).substr(std::string(known).size() - 8, 4);
    if (Contains(dtd, number) && HasDtdRow(dtds, "BORING\\" + folder + known)) return;
  }
  AddDtdRow(engine, dtds, folder, mediumFile.parent_path(), dtd);
}

// Data sheets that take the group DTD besides the index DTD.
bool UsesGroupDtd(const std::string& dtd, const std::string& suffix) {
  // The "_01" sheets have a shorter list of their own: B1311_02.DTD takes the group DTD,
  // B1311_01.DTD does not. The match is on the whole name, letter case included.
  static const std::vector<std::string> kFirst = {"A1204", "A1205", "A1210", "A1211", "A1216", "A1217", "A1227",
                                                  "A1228", "B0132", "B0142", "B0151", "B0521", "B0525", "B0527",
                                                  "B0541", "B0542", "B0551", "B0560"};
  static const std::vector<std::string> kLater = {
      "A1204", "A1205", "A1210", "A1211", "A1215", "A1216", "A1217", "A1220", "A1221", "A1222",
      "A1227", "A1228", "B0132", "B0142", "B0151", "B0521", "B0525", "B0527", "B0541", "B0542",
      "B0551", "B0560", "B1311", "B1312", "B1313", "B1314", "B1316", "B1321", "B1322", "B1323",
      "B1411", "B1431", "B1433", "B1521", "B1711", "B1712", "B1718", "B1721", "B1725", "B1731"};
  for (const auto& code : suffix == "_01" ? kFirst : kLater)
    if (dtd == code + suffix + ".DTD") return true;
  return false;
}

// Adds up to three rows for one sheet: its own DTD, the index DTD and, for the listed codes, the
// group DTD. Sheets of one folder share the last two, so each is added only if it has no row yet.
void DataSheetDtdRows(const Engine& engine, BoringDtdTable& dtds, const std::string& folder,
                      const fs::path& mediumFile) {
  const std::string dtd = shared::ScanDoctypeDtd(mediumFile);
  if (dtd.empty()) return;
  const fs::path mediumFolder = mediumFile.parent_path();
  if (!HasDtdRow(dtds, "BORING\\" + folder + dtd)) AddDtdRow(engine, dtds, folder, mediumFolder, dtd);
  for (const char* suffix : {"_01", "_02", "_03", "_04"}) {
    if (!Contains(dtd, suffix)) continue;
    // The digit of the suffix picks the shared DTDs: "_02" gives "2", hence T_IND_02.DTD and
    // T_GRP_02.DTD.
    const std::string n(1, suffix[2]);
    const std::string index = "T_IND_0" + n + ".DTD";
    if (!HasDtdRow(dtds, "BORING\\" + folder + index)) AddDtdRow(engine, dtds, folder, mediumFolder, index);
    const std::string group = "T_GRP_0" + n + ".DTD";
    if (UsesGroupDtd(dtd, suffix) && !HasDtdRow(dtds, "BORING\\" + folder + group))
      AddDtdRow(engine, dtds, folder, mediumFolder, group);
  }
}

// The first table row of the series template takes the medium's first file of it.
bool TakeSeriesTemplate(std::vector<TXMLFiles>& xmlFiles, std::string_view templateName, const std::string& path) {
  // The row is overwritten, not added to, so the later XML loop meets the file under its name on
  // the medium. Without a matching row the table stays as it is and the caller adds no DTD row
  // either.
  for (auto& row : xmlFiles) {
    if (Contains(row.XMLName, templateName)) {
      row.XMLName = path;
      return true;
    }
  }
  return false;
}

// Copies DtdLib\<dtd> into the work copy's folder, overwriting.
void CopyLibraryDtd(Engine& engine, const std::string& folder, const std::string& dtd) {
  const fs::path target = engine.WorkCdPath(folder);
  std::error_code ec;
  fs::create_directories(target, ec);
  // A failed copy is not reported here: ec is dropped and the plug-in is called all the same.
  fs::copy_file(engine.programFolder / "DtdLib" / dtd, target / dtd, fs::copy_options::overwrite_existing, ec);
}

// The plug-in of a boring edition; empty (with the notice) when none serves it.
std::string BoringPlugin(const std::string& xmlPath, const shared::Edition& edition) {
  const std::string plugin = PluginFor(PluginFamily::Boring, edition.Code());
  if (plugin.empty()) NoteBoringEditionNotServed(xmlPath, edition.Code());
  return plugin;
}

// The records of one message file, by class, until the run is cancelled.
void LoadErrFile(Engine& engine, const char* name, bool testCancelFirst) {
  const fs::path file = engine.WorkPath(name);
  std::error_code ec;
  // No message file, or one that cannot be read, adds no findings.
  if (!fs::exists(file, ec)) return;
  const auto records = shared::ReadRecordFile<shared::ErrFileRecord>(file);
  if (!records) return;
  for (const auto& r : *records) {
    // With testCancelFirst a cancelled run takes no record at all. Without it the test comes after
    // the record, so the first message is still shown when the plug-in itself has just stopped the
    // run.
    if (testCancelFirst && engine.state.CancelFlag) break;
    switch (r.messageClass) {
      case shared::kSheetEncoding:
        AddFileStrcFinding(engine, {std::string(ids::kCheckerEncoding), {r.message}});
        break;
      case shared::kSheetNotChecked:
        AddFileStrcFinding(engine, {std::string(ids::kCheckerNotChecked), {r.message}});
        break;
      case shared::kSheetNotice:
        AddFileStrcFinding(engine, {std::string(ids::kCheckerNotice), {r.message}});
        break;
      case shared::kSheetStructure:
        AddXmlStrcFinding(engine, r.mediaNo, r.fileName, {std::string(ids::kCheckerNotLoaded), {r.message}});
        ShowXmlStrcErrors(engine);
        break;
      default:
        break;
    }
    if (!testCancelFirst && engine.state.CancelFlag) break;
  }
}

// Does nothing unless BORING.XML is staged and of exactly this edition. The library DTD must be in
// the folder of the logs before the plug-in is called, and the messages are loaded after it, even
// when status "4" has set CancelFlag.
bool RunBedCheck(Engine& engine, const shared::Edition& edition, const std::string& dtd) {
  if (GetXmlEdition(engine, kBoringXml) != edition || !ExistsInWorkCopy(engine, kBoringXml)) return true;
  CopyLibraryDtd(engine, "BORING\\DATA", dtd);
  std::string status;
  CallDllMSXMLParsingBed(engine, PluginFor(PluginFamily::Boring, edition.Code()), edition.Code(), status);
  if (status == "4") engine.state.CancelFlag = true;
  LoadBedErrFile(engine);
  return true;
}

}  // namespace

// Called once for each medium, after the management file has set MediaNo. The DTD table grows over
// the media of a run, while bedDone and soilDone start anew with each call.
void CopyBoringFiles(Engine& engine, std::vector<TXMLFiles>& xmlFiles, BoringDtdTable& dtds) {
  EngineState& s = engine.state;
  if (s.MediaRoot.empty()) return;
  const auto boring = FindOnMedium(s, "BORING");
  std::error_code ec;
  if (!boring || !fs::is_directory(*boring, ec)) return;
  const std::string rootText = platform::ToWindowsPath(*boring) + "\\";
  std::vector<std::string> entries;
  ListEntriesRecursive(rootText, entries);
  bool bedDone = false, soilDone = false;
  for (const std::string& entry : entries) {
    const std::string rel = entry.substr(rootText.size());  // below BORING\, as on the medium
    const fs::path target = platform::JoinWindowsPath(engine.WorkCdPath("BORING"), rel);
    // A name that would lead out of the work folder is passed over before any folder or file is
    // made for it.
    if (!platform::LiesWithin(engine.WorkPath(""), target)) continue;
    if (platform::EndsWithSeparator(rel)) {
      fs::create_directories(target, ec);
      continue;
    }
    const std::string path = "BORING\\" + rel;
    // The leading separator lets the patterns below match from the start of a folder name:
    // BORING\TEST\BRG0001\A.XML becomes \BORING\TEST\BRG0001\A.XML, which contains
    // \BORING\TEST\BRG.
    const std::string upper = "\\" + platform::AsciiUpperCase(path);
    const bool dataSheetFolder = Contains(upper, "\\BORING\\TEST\\BRG") || Contains(upper, "\\BORING\\TEST\\SIT");
    // The DTDs beside the data sheets go with them: a sheet whose test code has no DTD in
    // the program is checked against the one its folder holds.
    const bool sheetDtd = dataSheetFolder && upper.ends_with(".DTD");
    if (!upper.ends_with(".XML") && !sheetDtd) continue;
    // Skipping here also skips the series and DTD steps below, so a file repeated on a later
    // medium adds no rows.
    if (fs::exists(target, ec)) continue;  // an earlier medium staged it
    const fs::path source = platform::FromWindowsPath(entry);
    fs::create_directories(target.parent_path(), ec);
    // The XMLs the outside scan read are staged from what it read.
    if (!StageMediumFile(engine, path, source, target, true)) {
      platform::MessageBoxRequest box;
      box.text = "コピー失敗";
      platform::ShowMessageBox(box);
      continue;
    }
    // A DTD is only copied; the rows below come from the XMLs that name it.
    if (sheetDtd) continue;
    const std::string folder = platform::AsciiUpperCase(platform::FolderPart(rel));
    // The first log in listing order stands for the whole series. The flag is set even if no
    // template row is found, so later logs are not tried.
    if (!bedDone && Contains(upper, "\\BORING\\DATA\\BED")) {
      bedDone = true;
      if (TakeSeriesTemplate(xmlFiles, "BED0000.XML", path))
        SeriesDtdRow(engine, dtds, folder, source, {"BED0210.DTD", "BED0300.DTD", "BED0400.DTD"});
    }
    if (!soilDone && (Contains(upper, "\\BORING\\TEST\\STB") || Contains(upper, "\\BORING\\TEST\\STA") ||
                      Contains(upper, "\\BORING\\TEST\\STS"))) {
      soilDone = true;
      if (TakeSeriesTemplate(xmlFiles, "STB0000.XML", path))
        SeriesDtdRow(engine, dtds, folder, source, {"ST0210.DTD", "ST0300.DTD", "ST0400.DTD"});
    }
    if (dataSheetFolder) DataSheetDtdRows(engine, dtds, folder, source);
  }
}

// Looks in the staged tree, not on the medium, so it answers for all media staged so far; a file
// system error counts as absent.
bool ExistsInWorkCopy(const Engine& engine, const std::string& xmlPath) {
  std::error_code ec;
  return fs::exists(engine.WorkCdPath(xmlPath), ec);
}

bool RunBedCheckH2012(Engine& engine) {
  return RunBedCheck(engine, "H2012"_edition, shared::DtdFileOf(kBedXml, "H2012"));
}
bool RunBedCheckH2810(Engine& engine) {
  return RunBedCheck(engine, "H2810"_edition, shared::DtdFileOf(kBedXml, "H2810"));
}

// The edition of BORING.XML is the reference for the sub-XMLs. Each one first has its edition
// checked, and only if that passes its contents.
void CheckBoringSubXmls(Engine& engine, const shared::Edition& managementEdition) {
  EngineState& s = engine.state;
  shared::Edition reference = GetXmlEdition(engine, kBoringXml);
  // Reset before the early return, so that no edition from an earlier run remains when BORING.XML
  // has none.
  s.FirstBoringSubEdition.reset();
  if (reference.IsUnknown()) return;
  std::vector<std::string> candidates = {kGrndtstXml};
  if (!shared::editions::HasSoilTestLists(reference)) candidates.push_back("BORING\\TEST\\STLIST.XML");
  candidates.push_back("BORING\\OTHRS\\OTHRFLS.XML");
  candidates.push_back("BORING\\PIC\\COREPIC.XML");
  for (const auto& xml : candidates) {
    // A call that failed unattended stops the run at once: none of the others is called.
    if (s.CancelFlag) return;
    s.CurXmlName = xml;
    if (!ExistsInWorkCopy(engine, xml) || !IsCheckTarget(engine, xml)) continue;
    // Set by the first candidate that is both staged and a check target, and left alone by the
    // later ones.
    if (!s.FirstBoringSubEdition) s.FirstBoringSubEdition = GetXmlEdition(engine, xml);
    XmlAnswer answer = CheckBoringSubXmlEdition(engine, xml, managementEdition, reference);
    if (answer.kind == XmlAnswer::Kind::Passed) answer = CheckBoringSubXml(engine, xml, reference);
    if (HandlePluginResult(engine, answer) == PluginVerdict::StopRun) {
      // The caller learns of the stop only through this flag, which it tests right after this
      // call.
      s.CancelFlag = true;
      return;
    }
  }
}

// Works like the bed check, but one function serves all checked editions: the edition of
// BORING.XML picks both the DTD and the plug-in.
bool RunStlistCheck(Engine& engine) {
  const shared::Edition edition = GetXmlEdition(engine, kBoringXml);
  if (!shared::editions::IsCheckedBoringEdition(edition) || !ExistsInWorkCopy(engine, kBoringXml)) return true;
  CopyLibraryDtd(engine, "BORING\\TEST", shared::DtdFileOf("BORING\\TEST\\STB0000.XML", edition.Code()));
  std::string status;
  CallDllMSXMLParsingStXML(engine, PluginFor(PluginFamily::Boring, edition.Code()), status);
  if (status == "4") engine.state.CancelFlag = true;
  LoadStXmlErrFile(engine);
  return true;
}

// The edition is taken from GRNDTST.XML here, not from BORING.XML. Unlike the two checks above,
// this one does not load its messages: the caller must call LoadDataSheetErrFile next.
bool RunDataSheetCheck(Engine& engine) {
  if (!ExistsInWorkCopy(engine, kGrndtstXml)) return true;
  const shared::Edition edition = GetXmlEdition(engine, kGrndtstXml);
  if (edition.IsUnknown() || shared::editions::IsOldLayout(edition)) return true;
  const std::string plugin = BoringPlugin(kGrndtstXml, edition);
  if (plugin.empty()) return true;
  std::string status;
  CallDllMSXMLParsingDataSheet(engine, plugin, status);
  if (status == "4") engine.state.CancelFlag = true;
  return true;
}

void LoadBedErrFile(Engine& engine) { LoadErrFile(engine, "BedErrFile.BIN", false); }
void LoadStXmlErrFile(Engine& engine) { LoadErrFile(engine, "StXMLErrFile.BIN", false); }
// True here means that after a stop by the data sheet plug-in none of its messages are loaded.
void LoadDataSheetErrFile(Engine& engine) { LoadErrFile(engine, "DataSheetErrFile.BIN", true); }

// Writes to stderr only and adds no finding to the result lists.
void NoteBoringEditionNotServed(const std::string& xmlPath, const std::string& edition) {
  std::fprintf(stderr, "【未実施】%s（%s）は、対応するチェックプログラムがないためチェックを行っていません。\n",
               xmlPath.c_str(), edition.c_str());
  std::fflush(stderr);
}

}  // namespace varnel::engine
