#pragma once
// Edition of every management XML: XMLKanriList.CSV, VersionKanri.BIN, the raw-text
// scans that read a value without parsing, and the 適用要領基準 mappings.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/kanri_list.h"
#include "shared/edition.h"
#include "shared/record_layouts.h"

namespace varnel::engine {

struct Engine;

// The rows of the program folder's table, read once while the file stays as it was (its
// size and time of change), since many steps of a run consult it, and asked for once in a
// run; null when it cannot be read.
std::shared_ptr<const std::vector<KanriListRow>> KanriList(const Engine& engine);

// VersionKanri.BIN: 44-byte records (medium, path, edition).
inline constexpr std::size_t kVersionKanriRecordSize = shared::kRecordSize<shared::VersionKanriRecord>;
void RegisterXmlEdition(Engine& engine, const std::string& mediaNoText, const std::string& xmlPath);
// The run reads VersionKanri.BIN anew after whatever removes or writes it besides
// RegisterXmlEdition.
void ForgetVersionRecords(const Engine& engine);
// The recorded edition of an XML; unknown when it has no record.
shared::Edition GetXmlEdition(const Engine& engine, const std::string& xmlPath);
shared::Edition GetEditionByDtdVersion(Engine& engine, const std::string& xmlPath);
shared::Edition FindKanriListEdition(Engine& engine, const std::string& xmlPath, const std::string& dtdVersion);
shared::Edition RefineEdition(Engine& engine, const std::string& xmlPath, const shared::Edition& edition);
std::string FindKanriListDtd(const Engine& engine, const std::string& xmlPath, const shared::Edition& edition);
std::string FindKanriListCompanion(const Engine& engine, const std::string& xmlPath, const shared::Edition& edition);
std::string GetLayerRuleEdition(Engine& engine, const std::string& xmlPath, const shared::Edition& edition);
// The edition a file's 適用要領基準 names; edition when it names none.
shared::Edition GetEditionByStandard(Engine& engine, const std::string& xmlPath, const shared::Edition& edition);
// The same on the 適用要領基準 of the given file (the medium's own, or a private copy),
// for checks that must leave the staging copy alone; and on a value already read.
shared::Edition GetEditionByStandardOf(const std::string& xmlPath, const std::filesystem::path& file,
                                       const shared::Edition& edition);
std::string EditionOfStandard(const std::string& xmlPath, const std::string& standard, const std::string& edition);

// Text of the first <tag> element by a raw CP932 scan; value unchanged when the file does
// not exist, empty when reading fails.
void GetXmlTagValue(const std::string& tag, const std::filesystem::path& file, std::string& value);
// GetXmlTagValue of each tag into the value paired with it, the file read once.
void GetXmlTagValues(const std::vector<std::pair<std::string, std::string*>>& tags, const std::filesystem::path& file);

// "H2005" -> "20", "R0203" -> "01", an edition of month 03 of era year 20 -> "19".
std::string EditionFiscalYear(const std::string& edition);

// Appends a CP932 line (with "yyyy/mm/dd hh:nn:ss " in front when withTime).
bool AppendTextLine(const std::filesystem::path& file, const std::string& line, bool withTime);

}  // namespace varnel::engine
