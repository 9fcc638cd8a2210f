/*
 * Describes the sub-documents stored under SURVEY and derives their work file names and the
 * edition tag that governs file naming. A caller looks up a sub-document by XML path, and the
 * lookup withholds the SGT entry from plug-ins that do not know point clouds. The entry found is
 * then passed to the name builders, which depend on its code alone. The edition lookup is
 * separate: it reads the guideline from the run's SURVEY.XML and maps it through a table limited
 * by plug-in.
 */
#include "survey/sub_documents.h"

#include <filesystem>
#include <span>

#include "runtime/raw_scan.h"
#include "shared/folder_layout.h"

namespace varnel::survey {
namespace {

// The labels are written out because they cannot be built from the folder name: the SUIJUN row
// also uses SUIJYUN, and the SGTN row also uses SGT.
constexpr SubDocument kSubDocuments[] = {
    {kKitenXml, "KITEN", "KTN",
     {"SURVEY\\KITEN測量成果ファイル名", "SURVEY\\KITENXMLスキーマファイル名", "SURVEY\\KITENコードリストファイル名",
      "SURVEY\\KITENメタデータファイル名"}},
    {kSuijunXml, "SUIJUN", "SJN",
     {"SURVEY\\SUIJUN測量成果ファイル名", "SURVEY\\SUIJYUNXMLスキーマファイル名",
      "SURVEY\\SUIJYUNコードリストファイル名", "SURVEY\\SUIJYUNメタデータファイル名"}},
    {kChikeiXml, "CHIKEI", "CHI",
     {"SURVEY\\CHIKEI測量成果ファイル名", "SURVEY\\CHIKEIXMLスキーマファイル名", "SURVEY\\CHIKEIコードリストファイル名",
      "SURVEY\\CHIKEIメタデータファイル名"}},
    {kSgtnXml, "SGTN", "SGT",
     {"SURVEY\\SGTN測量成果ファイル名", "SURVEY\\SGTNXMLスキーマファイル名", "SURVEY\\SGTコードリストファイル名",
      "SURVEY\\SGTメタデータファイル名"}},
    {kRosenXml, "ROSEN", "RSN",
     {"SURVEY\\ROSEN測量成果ファイル名", "SURVEY\\ROSENXMLスキーマファイル名", "SURVEY\\ROSENコードリストファイル名",
      "SURVEY\\ROSENメタデータファイル名"}},
    {kKasenXml, "KASEN", "KSN",
     {"SURVEY\\KASEN測量成果ファイル名", "SURVEY\\KASENXMLスキーマファイル名", "SURVEY\\KASENコードリストファイル名",
      "SURVEY\\KASENメタデータファイル名"}},
    {kYouchiXml, "YOUCHI", "YCH",
     {"SURVEY\\YOUCHI測量成果ファイル名", "SURVEY\\YOUCHIXMLスキーマファイル名", "SURVEY\\YOUCHIコードリストファイル名",
      "SURVEY\\YOUCHIメタデータファイル名"}},
    {kOthrsoyoXml, "OTHRSOYO", "OYO",
     {"SURVEY\\OTHRSOYO測量成果ファイル名", "SURVEY\\OTHRSOYOXMLスキーマファイル名",
      "SURVEY\\OTHRSOYOコードリストファイル名", "SURVEY\\OTHRSOYOメタデータファイル名"}},
};

struct NamingRow {
  std::string_view guideline, edition;
  Trisk from;  // the first plug-in that knows the value
};
// Survey editions: 土木202003-01 names R0303 for the survey's files, not the shared table's R0203.
constexpr NamingRow kNaming[] = {
    {"土木201603-01", "H2803", Trisk::A}, {"土木201803-01", "H3003", Trisk::A}, {"土木202003-01", "R0303", Trisk::B},
    {"土木202403-01", "R0603", Trisk::C}, {"土木202512-01", "R0712", Trisk::C},
};

// The code is what keeps the work files of two sub-documents apart, so codes must stay unique in
// the table.
std::string WorkFile(const SubDocument& d, std::string_view what) { return shared::work::SurvListFile(d.code, what); }

}  // namespace

std::span<const SubDocument> AllSubDocuments() { return kSubDocuments; }

bool KnowsSubDocument(const SurveyTraits& t, const SubDocument& d) { return d.code != "SGT" || KnowsPointClouds(t); }

// Paths must match exactly. Null means either an unknown path or an entry that this plug-in does
// not know, so callers cannot tell the two apart.
const SubDocument* FindSubDocument(const SurveyTraits& t, std::string_view xmlPath) {
  for (const SubDocument& d : kSubDocuments)
    if (d.xmlPath == xmlPath) return KnowsSubDocument(t, d) ? &d : nullptr;
  return nullptr;
}

std::string FolderFileName(const SubDocument& d) { return WorkFile(d, "Folder"); }
std::string FNameFileName(const SubDocument& d) { return WorkFile(d, "FName"); }
std::string XmlSchFileName(const SubDocument& d) { return WorkFile(d, "XmlSch"); }
std::string CodeListFileName(const SubDocument& d) { return WorkFile(d, "CodeList"); }
std::string MetaDataFileName(const SubDocument& d) { return WorkFile(d, "MetaData"); }

std::string SurveyNamingEdition(const SurveyTraits& t, std::string_view guideline) {
  // The >= relies on Trisk being declared in the order A to D. With 土木202003-01, TriskA gets an
  // empty edition and TriskB gets R0303.
  for (const NamingRow& row : kNaming)
    if (row.guideline == guideline && t.trisk >= row.from) return std::string(row.edition);
  return {};
}

std::string SurveyNamingEditionOfRun(const SurveyTraits& t, const std::filesystem::path& workFolder) {
  // The raw text between the tags, unchanged: blanks or a line break inside give no edition.
  return SurveyNamingEdition(t, runtime::ReadRawElementValue("適用要領基準", workFolder / "CD" / "SURVEY" / "SURVEY.XML"));
}

}  // namespace varnel::survey
