#pragma once
// The value and name rules of the survey sub-documents: the folder names of a result
// group, the result files against the list SurvFileFormatList<edition>.csv with the
// companion-PDF exceptions, the names of XML schemas, code lists and metadata files.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/unique_list.h"
#include "survey/sub_documents.h"
#include "survey/traits.h"

namespace varnel::survey {

// Finding codes of the sub-documents.
inline constexpr int kKindFolderName = 100;
inline constexpr int kResultClassFolder = 110;
inline constexpr int kFolderNotDeclared = 140;
inline constexpr int kResultFileName = 150;
inline constexpr int kResultFileRepeated = 160;
inline constexpr int kResultFileMissing = 170;
inline constexpr int kSchemaFileName = 190;
inline constexpr int kSchemaFileMissing = 200;
inline constexpr int kCodeListFileName = 220;
inline constexpr int kCodeListFileMissing = 230;
inline constexpr int kMetaDataRepeated = 240;
inline constexpr int kMetaDataFileName = 250;
inline constexpr int kMetaDataFileMissing = 260;

// One row of SurvFileFormatList<edition>.csv.
struct TSurvForamatList {
  std::string Kubun;        // survey kind folder
  std::string SaiKubun;     // code at the start of a name
  std::string SeikaSyurui;  // type code at characters 4-5, "*" any
  std::string FileSyurui;   // extension without the dot, "*" any ("-" any for the general rule)
};

// The rows of a list file; nullopt when it cannot be read or a row has fewer than four fields.
std::optional<std::vector<TSurvForamatList>> ReadSurvFileFormatList(const std::filesystem::path& file);
// "SurvFileFormatList" + edition ("H2012" for the empty naming edition) + ".csv".
std::string SurvFileFormatListName(std::string_view namingEdition);

// A result file as the element checker recorded it.
struct TStocFileNameRec {
  int Idx = 0;
  std::string SokKbnFol;       // the group's 測量区分フォルダ名
  std::string SokSeikaKbnFol;  // the group's 測量成果区分フォルダ名
  std::string FName;
};

// What the rules keep for one parse call.
struct SubDocumentRules {
  SubDocumentRules(const SurveyTraits& t, const SubDocument* d) : traits(t), document(d) {}
  const SurveyTraits& traits;
  const SubDocument* document;  // null for a path outside the plug-in's table
  std::string namingEdition;
  std::filesystem::path checkFiles;  // CheckFile beside the program
  bool resultFileFlag = false;
  runtime::UniqueList resultNames;
  runtime::UniqueList metaDataNames;
  std::vector<TStocFileNameRec> results;
  // The result-file list: loaded on first use; a list that cannot be had is reported
  // once and refuses every name.
  std::vector<TSurvForamatList> formatRows;
  bool formatTried = false;
  bool formatMissing = false;
  std::function<void()> reportMissingList;
  // A row the rule writes itself: element name, value, code.
  std::function<void(std::string_view, std::string_view, int)> appendOwn;
};

// The finding code of a non-empty value, or -1.
int CheckSurveyOtherValue(SubDocumentRules& r, std::string_view name, std::string_view value);

bool IsSurveyKindFolder(const SubDocumentRules& r, std::string_view value);
bool IsResultClassFolder(std::string_view value);
bool IsSchemaFileName(std::string_view name);
bool IsCodeListFileName(std::string_view name);
bool IsMetaDataFileName(const SubDocumentRules& r, std::string_view name);
bool MatchesSaiKubun(std::string_view code, std::string_view start);
bool IsImageResultFileName(SubDocumentRules& r, std::string_view name, std::string_view folder);
bool IsResultFileName(SubDocumentRules& r, std::string_view name, std::string_view folder);
bool HasCompanionPdf(const SubDocumentRules& r, std::string_view start, std::string_view type);
// Whether the name passes the name rules after the walk (the 150 test of one file).
bool PassesResultFileRules(SubDocumentRules& r, const TStocFileNameRec& file);

}  // namespace varnel::survey
