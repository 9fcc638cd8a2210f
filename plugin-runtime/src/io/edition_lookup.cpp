/*
 * Links an XML file with its edition, its DTD file name and its DTD version. The edition is read
 * either from the version records in the work folder or, starting from the DTD version the file
 * declares, from the rows of XMLKanriList.CSV. Both table lookups first pass the path through
 * DtdLookupKey, so they agree on the row key, and both take the first row that matches.
 */
#include "runtime/edition_lookup.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/paths.h"
#include "platform/splitters.h"
#include "runtime/call_context.h"
#include "runtime/raw_scan.h"
#include "shared/folder_layout.h"
#include "shared/raw_scan.h"
#include "shared/record_layouts.h"

namespace varnel::runtime {
namespace {

// Calls f with the fields of each data row of XMLKanriList.CSV, split by the comma-text rule,
// until it returns true; false when the table is unreadable.
template <class F>
bool EachKanriRow(const std::filesystem::path& checkFileFolder, F f) {
  // Both callers ignore the false returned for an unreadable table, so to them it looks the same
  // as a table without a matching row.
  const auto table = platform::ReadTableFile(checkFileFolder / "XMLKanriList.CSV");
  if (!table) return false;
  std::vector<std::string_view> fields;
  std::vector<std::string> copies;
  for (const std::string& line : table->lines) {
    platform::SplitCommaTextViews(line, fields, copies);
    // The fields are views into storage that is reused per row and gone on return, so f must copy
    // what it wants to keep.
    if (f(fields)) break;
  }
  return true;
}

// A row with too few columns reads as empty fields instead of going out of range.
std::string_view Field(const std::vector<std::string_view>& row, std::size_t i) {
  return i < row.size() ? row[i] : std::string_view();
}

}  // namespace

shared::Edition GetFileEdition(const std::filesystem::path& workFolder, std::string_view xmlPath) {
  const auto file = workFolder / std::string(shared::work::kVersionKanri);
  const auto records = shared::ReadRecordFile<shared::VersionKanriRecord>(file);
  // An unreadable record file stops the call with an exception, whereas a path that is merely not
  // listed gives Unknown.
  if (!records) throw std::runtime_error("ファイル " + file.string() + " を開けません。");
  for (const auto& r : *records)
    if (r.xmlPath == xmlPath) return r.edition;
  return shared::Edition::Unknown();
}

std::string DtdLookupKey(const RuntimePolicy& policy, std::string_view xmlPath) {
  // Numbered files share one table row, so BORING\DATA\BED0012.XML is looked up as BED0000.XML.
  // The letters are matched anywhere in the path, folders included, and BED is tested before the
  // other three.
  if (xmlPath.find("BED") != std::string_view::npos) return "BORING\\DATA\\BED0000.XML";
  if (policy.boringTestDtdKey &&
      (xmlPath.find("STB") != std::string_view::npos || xmlPath.find("STA") != std::string_view::npos ||
       xmlPath.find("STS") != std::string_view::npos))
    return "BORING\\TEST\\STB0000.XML";
  return std::string(xmlPath);
}

std::string GetDtdFileName(const RuntimePolicy& policy, const std::filesystem::path& checkFileFolder,
                           std::string_view xmlPath, std::string_view edition, std::string_view category) {
  const std::string key = DtdLookupKey(policy, xmlPath);
  // The category narrows the search only when the policy uses it and the caller gives one;
  // otherwise the first row with the right key and edition wins.
  const bool byCategory = policy.dtdCategory && !category.empty();
  std::string dtd;
  EachKanriRow(checkFileFolder, [&](const std::vector<std::string_view>& row) {
    if (Field(row, 1) != key || Field(row, 5) != edition) return false;
    if (byCategory && Field(row, 0) != category) return false;
    dtd = Field(row, 3);
    return true;
  });
  // Empty when no row matched.
  return dtd;
}

std::string EditionFromDtdVersion(const RuntimePolicy& policy, const std::filesystem::path& checkFileFolder,
                                  std::string_view xmlPath, std::string_view dtdVersion) {
  const std::string key = DtdLookupKey(policy, xmlPath);
  // Stays "?" when no row has both the key and the version, so callers can tell an unknown version
  // from a found edition.
  std::string edition = "?";
  EachKanriRow(checkFileFolder, [&](const std::vector<std::string_view>& row) {
    if (Field(row, 1) != key || Field(row, 4) != dtdVersion) return false;
    edition = Field(row, 5);
    return true;
  });
  return edition;
}

std::string ReadDtdVersion(const RuntimePolicy& policy, const std::filesystem::path& workFolder,
                           const std::filesystem::path& checkFileFolder, std::string_view xmlPath) {
  // Paths starting with INDEX are read under their own name in the work folder; the rest are read
  // from their staged copy.
  const bool management = xmlPath.substr(0, 5) == "INDEX";
  const std::filesystem::path file =
      management ? platform::JoinWindowsPath(workFolder, xmlPath) : shared::work::StagedPath(workFolder, xmlPath);
  const auto slash = xmlPath.rfind('\\');
  // Without a backslash the whole path is the name.
  const std::string_view name = slash == std::string_view::npos ? xmlPath : xmlPath.substr(slash + 1);
  // A value whose closing quote never comes is no version here.
  const std::string version = shared::DtdVersionOf(file, name == "PHOTO.XML", false);
  return EditionFromDtdVersion(policy, checkFileFolder, xmlPath, version);
}

std::string NamingEditionOf(const CallContext& ctx, std::string_view indexFile, shared::Feature namesBy,
                            std::string_view pluginEdition) {
  const std::string guideline = ReadRawElementValue("適用要領基準", ctx.WorkPath(shared::work::StagedName(indexFile)));
  // Just the exact name INDEX_D.XML selects "D"; any other index file is treated as "C".
  return shared::NamingEditionOf(indexFile == "INDEX_D.XML" ? "D" : "C", guideline, namesBy, pluginEdition);
}

}  // namespace varnel::runtime
