#pragma once
// The survey sub-documents below SURVEY (one per survey kind, SURVEY\KITEN\SURV_KTN.XML
// and its siblings) and SURVEY\DOC\SURV_DOC.XML: which ones a plug-in knows, their kind
// codes and labels, and the naming edition the 適用要領基準 of SURVEY.XML gives them.
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "shared/folder_layout.h"
#include "survey/traits.h"

namespace varnel::survey {

// The sub-documents, one per survey kind.
inline constexpr std::string_view kKitenXml = "SURVEY\\KITEN\\SURV_KTN.XML";
inline constexpr std::string_view kSuijunXml = "SURVEY\\SUIJUN\\SURV_SJN.XML";
inline constexpr std::string_view kChikeiXml = "SURVEY\\CHIKEI\\SURV_CHI.XML";
inline constexpr std::string_view kSgtnXml = "SURVEY\\SGTN\\SURV_SGT.XML";
inline constexpr std::string_view kRosenXml = "SURVEY\\ROSEN\\SURV_RSN.XML";
inline constexpr std::string_view kKasenXml = "SURVEY\\KASEN\\SURV_KSN.XML";
inline constexpr std::string_view kYouchiXml = "SURVEY\\YOUCHI\\SURV_YCH.XML";
inline constexpr std::string_view kOthrsoyoXml = "SURVEY\\OTHRSOYO\\SURV_OYO.XML";
inline constexpr std::string_view kSurvDocXml = "SURVEY\\DOC\\SURV_DOC.XML";
using shared::work::kSurvDocFile;

struct SubDocument {
  std::string_view xmlPath;  // "SURVEY\KITEN\SURV_KTN.XML"
  std::string_view folder;   // "KITEN"
  std::string_view code;     // "KTN": the work files are "Surv_" + code + "_*File.BIN"
  // Progress labels of the existence check: result files, schemas, code lists, metadata.
  std::array<std::string_view, 4> labels;
};

// The sub-documents in the order the cross-check searches their lists.
std::span<const SubDocument> AllSubDocuments();
// The sub-document of a path in the plug-in's table; null when it has none (TriskA
// knows no SURV_SGT.XML).
const SubDocument* FindSubDocument(const SurveyTraits& t, std::string_view xmlPath);
bool KnowsSubDocument(const SurveyTraits& t, const SubDocument& d);

// Work-file names of a sub-document.
std::string FolderFileName(const SubDocument& d);    // Surv_<K>_FolderFile.BIN
std::string FNameFileName(const SubDocument& d);     // Surv_<K>_FNameFile.BIN
std::string XmlSchFileName(const SubDocument& d);    // Surv_<K>_XmlSchFile.BIN
std::string CodeListFileName(const SubDocument& d);  // Surv_<K>_CodeListFile.BIN
std::string MetaDataFileName(const SubDocument& d);  // Surv_<K>_MetaDataFile.BIN

// "H2803", "H3003", "R0303", "R0603", "R0712" for the values the plug-in knows; empty
// (the H2012 rules) for any other value.
std::string SurveyNamingEdition(const SurveyTraits& t, std::string_view guideline);
// The same from the staging copy of SURVEY\SURVEY.XML (empty when it is missing).
std::string SurveyNamingEditionOfRun(const SurveyTraits& t, const std::filesystem::path& workFolder);

}  // namespace varnel::survey
