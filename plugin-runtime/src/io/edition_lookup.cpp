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

// Data rows of XMLKanriList.CSV split into fields; nullopt when unreadable.
std::optional<std::vector<std::vector<std::string>>> KanriRows(const std::filesystem::path& checkFileFolder) {
  const auto table = platform::ReadTableFile(checkFileFolder / "XMLKanriList.CSV");
  if (!table) return std::nullopt;
  std::vector<std::vector<std::string>> rows;
  for (const auto& line : table->lines) rows.push_back(platform::SplitCommaText(line));
  return rows;
}

const std::string& Field(const std::vector<std::string>& row, std::size_t i) {
  static const std::string kEmpty;
  return i < row.size() ? row[i] : kEmpty;
}

}  // namespace

shared::Edition GetFileEdition(const std::filesystem::path& workFolder, std::string_view xmlPath) {
  const auto file = workFolder / std::string(shared::work::kVersionKanri);
  const auto records = shared::ReadRecordFile<shared::VersionKanriRecord>(file);
  if (!records) throw std::runtime_error("ファイル " + file.string() + " を開けません。");
  for (const auto& r : *records)
    if (r.xmlPath == xmlPath) return r.edition;
  return shared::Edition::Unknown();
}

std::string DtdLookupKey(const RuntimePolicy& policy, std::string_view xmlPath) {
  if (xmlPath.find("BED") != std::string_view::npos) return "BORING\\DATA\\BED0000.XML";
  if (policy.boringTestDtdKey &&
      (xmlPath.find("STB") != std::string_view::npos || xmlPath.find("STA") != std::string_view::npos ||
       xmlPath.find("STS") != std::string_view::npos))
    return "BORING\\TEST\\STB0000.XML";
  return std::string(xmlPath);
}

std::string GetDtdFileName(const RuntimePolicy& policy, const std::filesystem::path& checkFileFolder,
                           std::string_view xmlPath, std::string_view edition, std::string_view category) {
  const auto rows = KanriRows(checkFileFolder);
  if (!rows) return {};
  const std::string key = DtdLookupKey(policy, xmlPath);
  const bool byCategory = policy.dtdCategory && !category.empty();
  for (const auto& row : *rows) {
    if (Field(row, 1) != key || Field(row, 5) != edition) continue;
    if (byCategory && Field(row, 0) != category) continue;
    return Field(row, 3);
  }
  return {};
}

std::string EditionFromDtdVersion(const RuntimePolicy& policy, const std::filesystem::path& checkFileFolder,
                                  std::string_view xmlPath, std::string_view dtdVersion) {
  const auto rows = KanriRows(checkFileFolder);
  if (!rows) return "?";
  const std::string key = DtdLookupKey(policy, xmlPath);
  for (const auto& row : *rows)
    if (Field(row, 1) == key && Field(row, 4) == dtdVersion) return Field(row, 5);
  return "?";
}

std::string ReadDtdVersion(const RuntimePolicy& policy, const std::filesystem::path& workFolder,
                           const std::filesystem::path& checkFileFolder, std::string_view xmlPath) {
  const bool management = xmlPath.substr(0, 5) == "INDEX";
  const std::filesystem::path file =
      management ? platform::JoinWindowsPath(workFolder, xmlPath) : shared::work::StagedPath(workFolder, xmlPath);
  const auto slash = xmlPath.rfind('\\');
  const std::string_view name = slash == std::string_view::npos ? xmlPath : xmlPath.substr(slash + 1);
  // A value whose closing quote never comes is no version here.
  const std::string version = shared::DtdVersionOf(file, name == "PHOTO.XML", false);
  return EditionFromDtdVersion(policy, checkFileFolder, xmlPath, version);
}

std::string NamingEditionOf(const CallContext& ctx, std::string_view indexFile, shared::Feature namesBy,
                            std::string_view pluginEdition) {
  const std::string guideline = ReadRawElementValue("適用要領基準", ctx.WorkPath(shared::work::StagedName(indexFile)));
  return shared::NamingEditionOf(indexFile == "INDEX_D.XML" ? "D" : "C", guideline, namesBy, pluginEdition);
}

}  // namespace varnel::runtime
