/*
 * Turns the record files of the work folder and the element texts of staged XML files into plain
 * lists of names and values. The record readers skip empty entries. The photo and survey readers
 * share one helper, which narrows the wanted element names first by DTD and then by the kept
 * parse, and only then scans the raw file. The check kind picks the drawing lists and decides
 * whether survey texts are read. No result is kept here between calls, so a caller that needs the
 * texts twice should pass the StagedFolderTexts on.
 */
#include "declared/declared_sources.h"

#include <algorithm>
#include <filesystem>

#include "engine/declared_elements.h"
#include "engine/declared_folders.h"
#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/index_check.h"
#include "platform/kept_parse.h"
#include "shared/raw_scan.h"
#include "shared/edition_thresholds.h"
#include "shared/record_layouts.h"

namespace varnel::engine {

namespace fs = std::filesystem;

std::vector<std::pair<std::string, std::string>> ReadIndexElements(const Engine& engine) {
  std::vector<std::pair<std::string, std::string>> out;
  const auto records = shared::ReadRecordFile<shared::IdxDataRecord>(engine.WorkPath("MasterIdxData.BIN"));
  // A file that cannot be read gives the same empty list as one without usable records.
  if (!records) return out;
  for (const auto& r : *records) {
    if (!r.value.empty()) out.emplace_back(r.name, r.value);
  }
  return out;
}

std::optional<std::vector<std::string>> ReadDrawingSubFolders(const Engine& engine, const std::string& workFile) {
  const fs::path file = engine.WorkPath(workFile);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::vector<std::string> names;
  // A file that exists but yields no records ends as an empty list, not nullopt, so a caller can
  // still tell it from an absent one.
  if (const auto records = shared::ReadRecordFile<shared::DrawSubFolderRecord>(file)) {
    for (const auto& r : *records) {
      if (!r.name.empty()) names.push_back(r.name);
    }
  }
  return names;
}

std::vector<DrawingSubFolderList> DrawingSubFolderLists(const Engine& engine) {
  if (engine.state.CheckKind == "C") {
    return {{"DrawSSubFolderFile.BIN", "DRAWINGS", "DRAWINGS\\DRAWINGS.XML"},
            {"DrawFSubFolderFile.BIN", "DRAWINGF", "DRAWINGF\\DRAWINGF.XML"}};
  }
  // Any kind other than C ends here, not just D.
  return {{"DrawSubFolderFile.BIN", "DRAWING", "DRAWING\\DRAWING.XML"}};
}

namespace {

// The texts of the elements in the staging copy of an XML (those its kind may hold), read in
// one pass. A name its judged parse shows the file does not hold is not looked for: a large
// photo file is not read through for a folder text it never has.
std::vector<std::pair<std::string, std::string>> ElementTexts(const Engine& engine, const std::string& xmlPath,
                                                              const std::vector<std::string>& elements) {
  std::vector<std::pair<std::string, std::string>> out;
  const fs::path file = engine.WorkCdPath(xmlPath);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return out;
  // Without a kept parse this is empty, and every name that passes the DTD test is then sought.
  const auto held = platform::KeptElementNames(file);
  std::vector<std::string> sought;
  for (const std::string& element : elements) {
    if (!MayHoldElement(engine, xmlPath, element)) continue;
    if (held && !platform::RawScanMayFind(*held, element)) continue;
    sought.push_back(element);
  }
  if (sought.empty()) return out;
  // The results are matched to the names by position, so sought must not be reordered or shortened
  // after this.
  auto found = shared::ScanFirstElementTexts(file, sought);
  // A read that failed on the way is each name's own: one found before the fault still counts.
  const bool failed = std::any_of(found.begin(), found.end(), [](const shared::RawElementText& t) {
    return t.status == shared::RawScanStatus::ReadFailed;
  });
  for (std::size_t i = 0; i < sought.size() && i < found.size(); ++i) {
    // One failed read discards the joint result of every name, and each is scanned again by
    // itself. Of three names with one failure, all three are rescanned.
    if (failed) found[i] = shared::ScanElementText(file, sought[i]);
    // An element without text is left out just like one not found, so callers never see an empty
    // folder name.
    if (found[i].status == shared::RawScanStatus::NoFile || found[i].value.empty()) continue;
    out.emplace_back(sought[i], found[i].value);
  }
  return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> PhotoFolderTexts(const Engine& engine) {
  return ElementTexts(engine, "PHOTO\\PHOTO.XML", {"写真フォルダ名", "参考図フォルダ名"});
}

std::vector<std::pair<std::string, std::string>> SurveyFolderTexts(const Engine& engine) {
  // Only the terrain element's name depends on the edition; the other eight are the same for old
  // and new layouts.
  const bool old = shared::editions::IsOldLayout(IndexEdition(engine));
  return ElementTexts(engine, "SURVEY\\SURVEY.XML",
                      {"基準点測量成果格納用フォルダ名", "水準測量成果格納用フォルダ名",
                       old ? "地形測量成果格納用フォルダ名" : "地形測量及び写真測量成果格納用フォルダ名",
                       "三次元点群測量成果格納用フォルダ名", "路線測量成果格納用フォルダ名",
                       "河川測量成果格納用フォルダ名", "用地測量成果格納用フォルダ名",
                       "その他の応用測量成果格納用フォルダ名", "ドキュメント格納用フォルダ名"});
}

std::vector<std::pair<std::string, std::string>> ReadSurveyPaths(const Engine& engine) {
  std::vector<std::pair<std::string, std::string>> out;
  const auto records = shared::ReadRecordFile<shared::SurvPathRecord>(engine.WorkPath("SurvPathFile.BIN"));
  if (!records) return out;
  for (const auto& r : *records) {
    if (!r.path.empty()) out.emplace_back(r.element, r.path);
  }
  return out;
}

StagedFolderTexts ReadStagedFolderTexts(const Engine& engine) {
  StagedFolderTexts texts;
  texts.photo = PhotoFolderTexts(engine);
  // For other kinds the survey list stays empty.
  if (engine.state.CheckKind == "D") texts.survey = SurveyFolderTexts(engine);
  return texts;
}

shared::Edition IndexEdition(const Engine& engine) { return GetXmlEdition(engine, IndexFileName(engine)); }

}  // namespace varnel::engine
