/*
 * Judges the folder and file names a survey sub-document lists. CheckSurveyOtherValue handles one
 * element at a time during the walk and catches repeats, while PassesResultFileRules runs
 * afterwards on the collected result files. Both work on one SubDocumentRules, which carries the
 * names seen so far and the format list, a CSV file read when the first name needs it. What is
 * accepted depends on the plug-in and on the naming edition, through the CSV file and the two
 * tables here.
 */
#include "survey/sub_document_rules.h"

#include "char_positions.h"
#include "platform/splitters.h"
#include "runtime/value_rules.h"
#include "shared/edition.h"

namespace varnel::survey {

using namespace shared::edition_literals;

namespace {

// The metadata columns: TriskA, TriskB, TriskC (and TriskD under R0603), TriskD under R0712.
enum MetaColumn : unsigned { kMetaA = 1, kMetaB = 2, kMetaC = 4, kMetaD = 8, kMetaAll = 15 };
// prefix is characters 1-2 of the name and type characters 4-5: KJ1A4001.XML has KJ and A4.
// columns is a set of MetaColumn bits, so kMetaA | kMetaB (3) accepts the pair for those two
// columns and gives 0 against kMetaC (4).
struct MetaRow {
  std::string_view prefix, type;
  unsigned columns;
  bool aOnlyH3003 = false;  // TriskA takes the pair only under the naming edition H3003
};
constexpr MetaRow kMetaRows[] = {
    {"KJ", "A4", kMetaAll},         {"SJ", "A6", kMetaA | kMetaB},  {"SJ", "A8", kMetaC | kMetaD},
    {"CG", "B3", kMetaAll},         {"CT", "B5", kMetaB},           {"CV", "B3", kMetaA, true},
    {"CV", "B4", kMetaB},           {"CV", "B7", kMetaC},           {"CV", "B8", kMetaD},
    {"CZ", "B3", kMetaAll},         {"CM", "B3", kMetaAll},         {"CD", "B5", kMetaAll},
    {"CL", "B7", kMetaA | kMetaB},  {"CL", "BA", kMetaC},           {"CL", "BB", kMetaD},
    {"CU", "B3", kMetaAll},         {"CR", "B5", kMetaB},           {"CR", "B7", kMetaC},
    {"CR", "B8", kMetaD},           {"CO", "B4", kMetaC},           {"CO", "B5", kMetaB | kMetaD},
    {"UL", "B7", kMetaC},           {"UL", "B8", kMetaD},           {"CB", "BA", kMetaC},
    {"CB", "BB", kMetaD},           {"RZ", "A4", kMetaAll},         {"RZ", "A8", kMetaAll},
    {"RS", "A4", kMetaAll},         {"RS", "B5", kMetaAll},         {"RH", "A2", kMetaAll},
    {"WK", "A4", kMetaA | kMetaB},  {"WK", "A5", kMetaC | kMetaD},  {"WK", "A9", kMetaAll},
    {"WZ", "A3", kMetaA},           {"WZ", "A6", kMetaB | kMetaC | kMetaD},
    {"WH", "B3", kMetaAll},         {"WT", "B3", kMetaAll},         {"WT", "B6", kMetaAll},
    {"YZ", "B3", kMetaAll},         {"YZ", "B6", kMetaAll},
};

// The column of the plug-in under the naming edition; 0 when it accepts no metadata name.
unsigned MetaColumnOf(const SurveyTraits& t, std::string_view naming) {
  // TriskD has no column of its own under R0603 and uses TriskC's there. Under any edition other
  // than R0603 and R0712 it gets 0, which refuses every metadata name.
  switch (t.trisk) {
    case Trisk::A: return kMetaA;
    case Trisk::B: return kMetaB;
    case Trisk::C: return kMetaC;
    case Trisk::D:
      if (shared::Edition::Parse(naming) == "R0603"_edition) return kMetaC;
      if (shared::Edition::Parse(naming) == "R0712"_edition) return kMetaD;
      return 0;
  }
  return 0;
}

// Companion PDFs: a result file of the type that fails its rule passes when a PDF of the
// companion type is listed. Which plug-ins have the row; TriskA's rows under a condition.
enum class ACondition { Yes, No, H3003, H2803OrEmpty };
// In folder KITEN the first row lets a failing KJ?D2 file pass when a KJ?D1 PDF with the same
// three-character start is listed. b is the column of TriskB, cd the one TriskC and TriskD share.
struct CompanionRow {
  std::string_view folder, prefix, type, companion;
  ACondition a;
  bool b, cd;
};
constexpr auto Y = ACondition::Yes;
constexpr auto N = ACondition::No;
// Searched from the top; the first row that the plug-in has and that fits the name settles the
// matter.
constexpr CompanionRow kCompanions[] = {
    {"KITEN", "KJ", "D2", "D1", Y, true, true},   {"KITEN", "KJ", "D4", "D3", Y, true, true},
    {"KITEN", "KJ", "E2", "E1", Y, true, true},   {"KITEN", "KJ", "C2", "C1", Y, true, true},
    {"SUIJUN", "SJ", "D2", "D1", Y, true, true},  {"SUIJUN", "SJ", "D4", "D3", ACondition::H3003, true, true},
    {"SUIJUN", "SJ", "E2", "E1", ACondition::H2803OrEmpty, false, true},
    {"SUIJUN", "SJ", "A2", "A1", N, false, true}, {"SUIJUN", "SJ", "A4", "A3", N, false, true},
    {"SUIJUN", "SJ", "A6", "A5", N, false, true}, {"SUIJUN", "SJ", "C2", "C1", Y, true, true},
    {"SUIJUN", "SJ", "D5", "D4", ACondition::H2803OrEmpty, false, false},
    {"CHIKEI", "CS", "E3", "E2", Y, true, true},  {"SGTN", "CR", "E3", "E2", N, true, true},
    {"SGTN", "CS", "E3", "E2", N, true, true},    {"SGTN", "CS", "E7", "E6", N, true, true},
    {"ROSEN", "RC", "E3", "E2", Y, true, true},   {"ROSEN", "RC", "A2", "A1", Y, true, true},
    {"ROSEN", "RC", "E5", "E4", Y, true, true},   {"ROSEN", "RC", "E7", "E6", Y, true, true},
    {"ROSEN", "RZ", "A2", "A1", N, false, true},  {"ROSEN", "RZ", "D3", "D2", Y, true, true},
    {"ROSEN", "RZ", "A6", "A5", N, false, true},  {"ROSEN", "RZ", "D5", "D4", Y, true, true},
    {"ROSEN", "RS", "D2", "D1", Y, true, true},   {"ROSEN", "RS", "A2", "A1", N, false, true},
    {"ROSEN", "RH", "E2", "E1", Y, true, true},   {"KASEN", "WK", "D2", "D1", Y, true, true},
    {"KASEN", "WK", "A2", "A1", N, false, true},  {"KASEN", "WK", "D4", "D3", Y, true, true},
    {"KASEN", "WK", "A7", "A6", N, false, true},  {"KASEN", "WZ", "D2", "D1", Y, true, true},
    {"KASEN", "WZ", "D4", "D3", Y, true, true},   {"KASEN", "WS", "D2", "D1", Y, true, true},
    {"KASEN", "WH", "E2", "E1", Y, true, true},   {"KASEN", "WT", "D2", "D1", Y, true, true},
    {"KASEN", "WT", "E2", "E1", Y, true, true},   {"KASEN", "WT", "D4", "D3", Y, true, true},
    {"KASEN", "WT", "E4", "E3", Y, true, true},   {"YOUCHI", "YY", "D2", "D1", Y, true, true},
    {"YOUCHI", "YY", "E2", "E1", Y, true, true},  {"YOUCHI", "YY", "A2", "A1", N, false, true},
    {"YOUCHI", "YY", "D4", "D3", Y, true, true},  {"YOUCHI", "YY", "E4", "E3", Y, true, true},
    {"YOUCHI", "YY", "A4", "A3", N, false, true}, {"YOUCHI", "YY", "E6", "E5", Y, true, true},
    {"YOUCHI", "YY", "A6", "A5", N, false, true}, {"YOUCHI", "YY", "E8", "E7", Y, true, true},
    {"YOUCHI", "YY", "A8", "A7", N, false, true}, {"YOUCHI", "YM", "A2", "A1", N, false, true},
};

// Only TriskA looks at the naming edition. SUIJUN D5, for example, exists for TriskA under H2803
// or an empty edition, but not under H3003 and not for the other plug-ins.
bool HasRow(const SurveyTraits& t, std::string_view naming, const CompanionRow& row) {
  switch (t.trisk) {
    case Trisk::A:
      switch (row.a) {
        case ACondition::Yes: return true;
        case ACondition::No: return false;
        case ACondition::H3003:
          return shared::Edition::Parse(naming) == "H3003"_edition;
        case ACondition::H2803OrEmpty:
          return shared::Edition::Parse(naming) == "H2803"_edition || naming.empty();
      }
      return false;
    case Trisk::B: return row.b;
    case Trisk::C:
    case Trisk::D: return row.cd;
  }
  return false;
}

bool LoadFormatList(SubDocumentRules& r) {
  if (!r.formatTried) {
    // Set before the reading, so that a missing list is looked for and reported once; from then on
    // each call returns false without touching the file.
    r.formatTried = true;
    auto rows = ReadSurvFileFormatList(r.checkFiles / SurvFileFormatListName(r.namingEdition));
    if (rows) {
      r.formatRows = std::move(*rows);
    } else {
      r.formatMissing = true;
      if (r.reportMissingList) r.reportMissingList();
    }
  }
  return !r.formatMissing;
}

// The first row of the list that matches the name's parts decides.
const TSurvForamatList* MatchingRow(const SubDocumentRules& r, std::string_view folder, std::string_view start,
                                    std::string_view type, std::string_view extension, bool general) {
  for (const TSurvForamatList& row : r.formatRows) {
    if (row.Kubun != folder) continue;
    // "*" stands for any type made of capital letters and digits, not for any text at all.
    const bool anyType = row.SeikaSyurui == "*" && runtime::IsUpperAlnum(type);
    const bool extensionOk =
        row.FileSyurui == "*" || row.FileSyurui == extension || (general && row.FileSyurui == "-");
    if (platform::Utf16Length(row.SaiKubun) == 3) {
      if (anyType) return &row;
      if (row.SaiKubun == start && row.SeikaSyurui == type &&
          (row.FileSyurui == "*" || row.FileSyurui == "-" || row.FileSyurui == extension))
        return &row;
    } else if (MatchesSaiKubun(row.SaiKubun, start) && (anyType || (row.SeikaSyurui == type && extensionOk))) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

// R0603 gives SurvFileFormatListR0603.csv; the empty edition stands for H2012.
std::string SurvFileFormatListName(std::string_view namingEdition) {
  return "SurvFileFormatList" + std::string(namingEdition.empty() ? "H2012" : namingEdition) + ".csv";
}

std::optional<std::vector<TSurvForamatList>> ReadSurvFileFormatList(const std::filesystem::path& file) {
  const auto lines = platform::ReadCp932Lines(file);
  if (!lines) return std::nullopt;
  std::vector<TSurvForamatList> rows;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    const std::string& line = (*lines)[i];
    // Tested before the header is skipped, so the mark ends the list on whichever line it stands,
    // and rows after it are ignored.
    if (line == "[EOF]") break;
    if (i == 0) continue;  // header
    const auto f = platform::SplitCommaText(line);
    // One short row makes the whole list unusable, and the caller treats that like a missing file.
    // Checking names against half a list would refuse names that are valid.
    if (f.size() < 5) return std::nullopt;  // field 0 is the row's own number
    rows.push_back({f[1], f[2], f[3], f[4]});
  }
  // A list without a row would refuse every file name.
  if (rows.empty()) return std::nullopt;
  return rows;
}

// Without a known sub-document there is no folder to match, so every value is refused.
bool IsSurveyKindFolder(const SubDocumentRules& r, std::string_view value) {
  return r.document && value == r.document->folder;
}

bool IsResultClassFolder(std::string_view v) { return v == "WORK" || v == "DATA" || v == "OTHRS"; }

// SCHM001.XSD passes: SCHM, serial number 001, extension .XSD. Case counts in the fixed parts.
bool IsSchemaFileName(std::string_view name) {
  return Chars(name, 1, 4) == "SCHM" && runtime::IsSerialNo3(Chars(name, 5, 3)) && Extension(name) == ".XSD";
}

// Same pattern as the schema names, for example CODE001.XML.
bool IsCodeListFileName(std::string_view name) {
  return Chars(name, 1, 4) == "CODE" && runtime::IsSerialNo3(Chars(name, 5, 3)) && Extension(name) == ".XML";
}

bool IsMetaDataFileName(const SubDocumentRules& r, std::string_view name) {
  if (Extension(name) != ".XML" || r.results.empty()) return false;
  if (Chars(name, 1, 3) != Chars(r.results.back().FName, 1, 3)) return false;
  const std::string third = Chars(name, 3, 1);
  // Chars returns UTF-8, so a size of 1 keeps out multi-byte characters before the single byte is
  // tested.
  if (third.size() != 1 || !IsUpperAlnumChar(third[0])) return false;
  const std::string prefix = Chars(name, 1, 2), type = Chars(name, 4, 2);
  // Prefix OT needs no table row, whatever its type.
  bool listed = prefix == "OT";
  const unsigned column = MetaColumnOf(r.traits, r.namingEdition);
  for (const MetaRow& row : kMetaRows) {
    if (listed) break;
    if (!(row.columns & column) || row.prefix != prefix || row.type != type) continue;
    // Of TriskA's pairs only CV with B3 carries the flag; under another edition the search goes on
    // and finds nothing for it.
    listed = !row.aOnlyH3003 || shared::Edition::Parse(r.namingEdition) == "H3003"_edition;
  }
  // Comes after the search so that it also overrides the OT exemption.
  if (column == 0) listed = false;
  return listed && runtime::IsSerialNo3(Chars(name, 6, 3));
}

// KJ matches the start KJ1: the code occurs in it and the last character, 1, is a digit. An empty
// start has no last character and fails.
bool MatchesSaiKubun(std::string_view code, std::string_view start) {
  const std::string last = Chars(start, platform::Utf16Length(start), 1);
  return start.find(code) != std::string_view::npos && last.size() == 1 && IsUpperAlnumChar(last[0]);
}

// Takes CR1E2_01.JPG apart as start CR1, type E2, underscore, two capitals or digits (01) and,
// from character 10, the extension JPG without its dot.
bool IsImageResultFileName(SubDocumentRules& r, std::string_view name, std::string_view folder) {
  if (!LoadFormatList(r)) return false;
  if (!MatchingRow(r, folder, Chars(name, 1, 3), Chars(name, 4, 2), Chars(name, 10, 3), false)) return false;
  return Chars(name, 6, 1) == "_" && runtime::IsUpperAlnum(Chars(name, 7, 2));
}

bool IsResultFileName(SubDocumentRules& r, std::string_view name, std::string_view folder) {
  if (!LoadFormatList(r)) return false;
  // Up to four characters are taken from position 10, so a longer extension is not cut down to a
  // three-letter one that the list contains.
  if (!MatchingRow(r, folder, Chars(name, 1, 3), Chars(name, 4, 2), Chars(name, 10, 4), true)) return false;
  return runtime::IsSerialNo3(Chars(name, 6, 3));
}

// Only the start and the type must fit, so KJ1D1005.PDF can stand in for KJ1D2001. The whole list
// is searched, and the PDF may come before or after the file it backs.
bool HasCompanionPdf(const SubDocumentRules& r, std::string_view start, std::string_view type) {
  for (const TStocFileNameRec& f : r.results) {
    if (Chars(f.FName, 1, 3) != start || Chars(f.FName, 4, 2) != type || Extension(f.FName) != ".PDF") continue;
    // Only a character below "0" turns the number down.
    const std::string number = Chars(f.FName, 6, 3);
    bool ok = number.size() == 3;
    for (char c : number) ok = ok && static_cast<unsigned char>(c) >= '0';
    if (ok) return true;
  }
  return false;
}

bool PassesResultFileRules(SubDocumentRules& r, const TStocFileNameRec& f) {
  const std::string& name = f.FName;
  // A name that breaks the edition's general file name rule fails at once; no companion PDF can
  // save it.
  if (!runtime::IsFileNameForEdition(r.traits.policy, name, r.namingEdition)) return false;
  const std::string extension = Extension(name);
  bool ok;
  // A .TIF counts as an image only with an underscore in its name, a .JPG in any case; other .TIF
  // names go through the ordinary rules.
  if ((name.find('_') != std::string::npos && extension == ".TIF") || extension == ".JPG")
    ok = IsImageResultFileName(r, name, f.SokKbnFol);
  else if (Chars(name, 1, 4) == "SCHM")
    ok = IsSchemaFileName(name);
  else if (Chars(name, 1, 4) == "CODE")
    ok = IsCodeListFileName(name);
  else
    ok = IsResultFileName(r, name, f.SokKbnFol);
  if (ok) return true;
  // Reached only by names that failed their own rule, including ordinary ones refused because the
  // format list could not be read.
  const std::string start = Chars(name, 1, 3), type = Chars(name, 4, 2);
  for (const CompanionRow& row : kCompanions) {
    if (!HasRow(r.traits, r.namingEdition, row)) continue;
    // The first fitting row returns either way. For KJ1D2001 in KITEN that is the row D2 with D1,
    // so the answer depends on a KJ1D1 PDF being listed.
    if (row.folder == f.SokKbnFol && MatchesSaiKubun(row.prefix, start) && row.type == type)
      return HasCompanionPdf(r, start, row.companion);
  }
  return false;
}

// Returns the one code for the generic check to report, or -1 for none. Badly formed schema, code
// list and metadata names go out through own instead, and the return value stays free for a
// repeat.
int CheckSurveyOtherValue(SubDocumentRules& r, std::string_view name, std::string_view value) {
  const auto own = [&](int code) {
    if (r.appendOwn) r.appendOwn(name, value, code);
  };
  if (name == "測量区分フォルダ名") return IsSurveyKindFolder(r, value) ? -1 : kKindFolderName;
  if (name == "測量成果区分フォルダ名") return IsResultClassFolder(value) ? -1 : kResultClassFolder;
  if (name == "測量成果ファイル名") {
    const std::string extension = Extension(value), head = Chars(value, 1, 4);
    // A code list or schema listed as a result file is no ordinary result.
    if ((extension == ".XML" && head == "CODE") || (extension == ".XSD" && head == "SCHM")) {
      // Turns off the check of the metadata names that follow, until the next ordinary result
      // file. The name is also left out of resultNames, so it cannot count as repeated.
      r.resultFileFlag = false;
      return -1;
    }
    const bool added = runtime::AddUniqueValue(r.resultNames, value);
    // Set for a repeated name too, so its metadata is still checked.
    r.resultFileFlag = true;
    return added ? -1 : kResultFileRepeated;
  }
  if (name == "XMLスキーマファイル名") {
    if (!IsSchemaFileName(value)) own(kSchemaFileName);
    return -1;
  }
  if (name == "コードリストファイル名") {
    if (!IsCodeListFileName(value)) own(kCodeListFileName);
    return -1;
  }
  if (name == "メタデータファイル名") {
    // Metadata that follows a schema or code list has no ordinary result file to be compared with.
    if (!r.resultFileFlag) return -1;
    // The repeat is settled before the name rule, and both can be found for one value: a badly
    // formed name listed twice gets its name finding each time and the repeat finding the second
    // time.
    const int code = runtime::AddUniqueValue(r.metaDataNames, value) ? -1 : kMetaDataRepeated;
    if (!IsMetaDataFileName(r, value)) own(kMetaDataFileName);
    return code;
  }
  return -1;
}

}  // namespace varnel::survey
