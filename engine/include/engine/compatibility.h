#pragma once
// Edition compatibility of each XML with the management file (and the survey and
// boring main files), the status texts of the tests, and the small run helpers they use.
#include <filesystem>
#include <string>

#include "engine/checked_xmls.h"
#include "shared/edition.h"

namespace varnel::engine {

struct Engine;

bool IsEditionCompatible(const Engine& engine, const std::string& xmlPath, const shared::Edition& managementEdition,
                         const shared::Edition& xmlEdition);
std::string CheckXmlVersion(Engine& engine);
std::string CheckSurveySubXml(Engine& engine, const std::string& xmlPath, const shared::Edition& surveyEdition);
std::string CheckBoringSubXmlEdition(Engine& engine, const std::string& xmlPath,
                                     const shared::Edition& managementEdition, shared::Edition& referenceEdition);
std::string CheckBoringSubXml(Engine& engine, const std::string& xmlPath, shared::Edition& referenceEdition);

// The unknown-edition status ("3…はバージョンが不明です。").
std::string UnknownEditionMessage(const Engine& engine, const std::string& xmlPath);

// Clears read-only and deletes; "<path>削除失敗" when that fails.
void ForceDeleteFile(const std::filesystem::path& file);

// BedFile.BIN exists and BORING\BORING.XML fits the management file.
bool IsBedCheckDue(const Engine& engine);
// SurvDataFile.BIN exists and SURVEY\SURVEY.XML fits INDEX_D.XML.
bool IsSurveyDataDue(const Engine& engine);
// Management edition of the run: the edition of "INDEX_" + CheckKind + ".XML".
shared::Edition ManagementEdition(const Engine& engine);

}  // namespace varnel::engine
