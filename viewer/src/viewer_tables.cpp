/*
 * Builds the viewer's choice lists from a medium's management file and the tables in the program
 * folder. LoadList drives the work: it picks the table kind, reads the standard's edition, and
 * lets the year cut from that edition decide which table rows are offered. Kind and year must both
 * be known before a row is filtered. XmlChoiceFor later finds a shown file's place in the finished
 * XML list.
 */
#include "viewer/viewer_tables.h"

#include "platform/cp932.h"
#include "platform/splitters.h"
#include "platform/text_parts.h"
#include "viewer/medium_paths.h"
#include "viewer/messages.h"
#include "viewer/xml_select.h"

namespace varnel::viewer {
namespace fs = std::filesystem;

namespace {

const char* const kFolderTable = "ManageFolderList.csv";
const char* const kXmlTable = "ManageXMLList.csv";

// Columns count from 1, so n must not be 0. A row too short for column n gives empty text, which
// spares callers a length check.
std::string Field(const std::vector<std::string>& fields, std::size_t n) {
  return n <= fields.size() ? fields[n - 1] : std::string();
}

// 適用要領基準 of a management file; empty when it does not load or has none.
enum class EditionRead { Loaded, BadFile, NoEdition };
EditionRead ReadStandardEdition(const MediumFiles& medium, const std::string& path, std::string* edition) {
  const platform::XmlParseResult parsed = LoadMediumXml(medium, path).parsed;
  if (!parsed.ok()) return EditionRead::BadFile;
  *edition = SelectText(DocumentElement(parsed.document), "基礎情報/適用要領基準");
  return edition->empty() ? EditionRead::NoEdition : EditionRead::Loaded;
}

struct KindRow {
  std::string line;
  std::vector<std::string> fields;
};

// The rows of one table kind (other lines, the header among them, are passed over); nullopt
// once the user was told that the table cannot be read.
std::optional<std::vector<KindRow>> ReadKindRows(const fs::path& table, const std::string& kind) {
  const auto lines = platform::ReadTextLines(table);
  if (!lines) {
    ErrorBox(CannotOpenFile(table.string()));
    return std::nullopt;
  }
  std::vector<KindRow> rows;
  for (const std::string& line : *lines) {
    auto fields = TableFields(line);
    if (Field(fields, 1) == kind) rows.push_back({line, std::move(fields)});
  }
  // A table that opens but has no row of this kind gives an empty vector, not nullopt.
  return rows;
}

bool IsOneOf(std::string_view kind, std::initializer_list<std::string_view> kinds) {
  for (std::string_view k : kinds) {
    if (kind == k) return true;
  }
  return false;
}

}  // namespace

// FindStyleSheet splits the rows kept in lstXMLList with this too, so a change here moves the
// columns for both.
std::vector<std::string> TableFields(std::string_view line) { return platform::SplitCommaText(line); }

std::string StandardYear(std::string_view standardEdition) {
  // Counted in characters, not UTF-8 bytes: "土木201603" loses its first two and gives "2016". Two
  // characters or fewer give an empty year.
  const std::u32string chars = platform::Utf8ToUtf32(standardEdition);
  if (chars.size() <= 2) return {};
  return platform::Utf32ToUtf8(std::u32string_view(chars).substr(2, 4));
}

std::string TableKindFor(std::string_view family, const std::string& rootPath, const std::string& current) {
  const MediumFiles medium(rootPath);
  const auto has = [&](const char* name) { return medium.IsFile(JoinPath(rootPath, name)); };
  if (family == "C") return has("INDEX_C.XML") ? "C" : "D";
  if (family == "E") return has("INDEX_C.XML") || has("INDEX_EC.XML") ? "EC" : "ED";
  if (family == "M") return has("INDEX_C.XML") || has("INDEX_MC.XML") ? "MC" : "MD";
  return current;
}

// Years compare as text, which is right for four digits; an empty year sorts before every limit
// and counts as the oldest. For 2010, DRAWINGS is gone for "C" but still listed for "MC".
bool IsFolderRowListed(std::string_view tableKind, std::string_view folderName, std::string_view year) {
  if (folderName == "K_LDR") return year < "2012";
  if (folderName == "REGISTER") return year >= "2012";
  if (folderName == "OPENREP") return year >= "2022";
  if (folderName == "DRAWINGS") {
    if (IsOneOf(tableKind, {"C", "EC"})) return year < "2010";
    if (tableKind == "MC") return year < "2012";
    return false;
  }
  return true;
}

bool IsDrawingsXmlLeftOut(std::string_view tableKind, std::string_view fileName, std::string_view year) {
  if (fileName != "DRAWINGS.XML") return false;
  // The same year limits as for the DRAWINGS folder; a kind such as "D", which never lists that
  // folder, still keeps the file.
  return (IsOneOf(tableKind, {"C", "EC"}) && year >= "2010") || (tableKind == "MC" && year >= "2012");
}

std::vector<TFolderNameInfo> ReadFolderNameTable(const fs::path& file) {
  std::vector<TFolderNameInfo> entries;
  const auto lines = platform::ReadTextLines(file);
  if (!lines) return entries;
  for (std::size_t i = 1; i < lines->size(); ++i) {
    const std::string& line = (*lines)[i];
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    if (fields.size() < 3) {
      // A short row still takes a place, so entry i - 1 stays the row of line i.
      entries.emplace_back();
    } else {
      entries.push_back({fields[0], fields[1], fields[2]});
    }
  }
  return entries;
}

// Any outcome but Built leaves the lists partly filled. A missing edition stops without a message;
// a bad management file or an unreadable CSV table is told to the user first.
LoadListOutcome LoadList(const LoadListInput& input, ChoiceLists* lists) {
  *lists = ChoiceLists();
  lists->listKind = TableKindFor(input.family, input.rootPath, input.listKind);
  std::string notice = kNoticeCorvBimcim;
  const MediumFiles medium(input.rootPath);

  std::string edition;
  switch (ReadStandardEdition(medium, input.indexFilePath, &edition)) {
    case EditionRead::BadFile:
      PlainMessage(kBadManagementFile);
      return LoadListOutcome::Stopped;
    case EditionRead::NoEdition:
      return LoadListOutcome::Stopped;
    case EditionRead::Loaded:
      break;
  }
  lists->standardEdition = edition;
  const std::string year = StandardYear(edition);
  const std::string& kind = lists->listKind;

  // The blank first entry goes into both lists, and later pushes must also be paired, so that an
  // index from XmlChoiceFor fits xmlItems as well.
  lists->xmlItems.emplace_back();
  lists->arrXMLFileInfo.emplace_back();

  const auto folderRows = ReadKindRows(input.programFolder / kFolderTable, kind);
  if (!folderRows) return LoadListOutcome::TableMissing;
  for (const KindRow& row : *folderRows) {
    const std::string name = Field(row.fields, 2);
    if (!IsFolderRowListed(kind, name, year)) {
      if (name == "DRAWINGS" && IsOneOf(kind, {"C", "EC", "MC"})) notice = kNoticeWithDrawings;
      continue;
    }
    lists->lstFolderList.push_back(row.line);
    lists->folderItems.push_back(name.empty() ? Field(row.fields, 3) : Field(row.fields, 3) + "［" + name + "］");
  }
  lists->notice = notice;

  const auto xmlRows = ReadKindRows(input.programFolder / kXmlTable, kind);
  if (!xmlRows) return LoadListOutcome::TableMissing;
  for (const KindRow& row : *xmlRows) {
    // Kept before the filters below, because FindStyleSheet picks among rows of one file name by
    // version while the choice list shows each name once. lstXMLList can therefore be longer than
    // xmlItems, and their indexes do not match.
    lists->lstXMLList.push_back(row.line);
    const std::string name = Field(row.fields, 2);
    bool listed = false;
    for (const TXMLFileInfo& info : lists->arrXMLFileInfo) listed = listed || info.XMLFileName == name;
    if (listed || IsDrawingsXmlLeftOut(kind, name, year)) continue;
    lists->xmlItems.push_back(Field(row.fields, 3) + "［" + name + "］");
    lists->arrXMLFileInfo.push_back({name, Field(row.fields, 7)});
  }

  // The survey standard of 2024 renamed folders: its own fixed names.
  std::string surveyEdition;
  // A survey file that does not load or has no edition is no error here; the plain name table is
  // used.
  const bool newSurvey = ReadStandardEdition(medium, JoinPath(input.rootPath, "Survey\\Survey.xml"), &surveyEdition) ==
                             EditionRead::Loaded &&
                         StandardYear(surveyEdition) >= "2024";
  lists->arrFolderNameInfo =
      ReadFolderNameTable(input.programFolder / (newSurvey ? "ManageFolderName_R0603.tsv" : "ManageFolderName.tsv"));
  return LoadListOutcome::Built;
}

int XmlChoiceFor(const std::vector<TXMLFileInfo>& arrXMLFileInfo, std::string_view shownPath) {
  const std::string name = platform::AnyFileNamePart(shownPath);
  for (std::size_t i = 0; i < arrXMLFileInfo.size(); ++i) {
    // The match is exact, case included, and the first one wins.
    if (arrXMLFileInfo[i].XMLFileName == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace varnel::viewer
