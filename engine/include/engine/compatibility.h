#pragma once
// Edition compatibility of each XML with the management file (and the survey and
// boring main files), the status texts of the tests, and the small run helpers they use.
#include <filesystem>
#include <string>

#include "engine/checked_xmls.h"
#include "engine/xml_answer.h"
#include "shared/edition.h"

namespace varnel::engine {

struct Engine;

bool IsEditionCompatible(const Engine& engine, const std::string& xmlPath, const shared::Edition& managementEdition,
                         const shared::Edition& xmlEdition);
XmlAnswer CheckXmlVersion(Engine& engine);
XmlAnswer CheckSurveySubXml(Engine& engine, const std::string& xmlPath, const shared::Edition& surveyEdition);
XmlAnswer CheckBoringSubXmlEdition(Engine& engine, const std::string& xmlPath,
                                   const shared::Edition& managementEdition, shared::Edition& referenceEdition);
XmlAnswer CheckBoringSubXml(Engine& engine, const std::string& xmlPath, shared::Edition& referenceEdition);

// The finding of a file whose edition is unknown ("…はバージョンが不明です。"), with its
// medium in a set of several media.
Finding UnknownEditionFinding(const Engine& engine, const std::string& xmlPath);

// Clears read-only and deletes; "<path>削除失敗" when that fails.
void ForceDeleteFile(const std::filesystem::path& file);

// BedFile.BIN exists and BORING\BORING.XML fits the management file.
bool IsBedCheckDue(const Engine& engine);
// SurvDataFile.BIN exists and SURVEY\SURVEY.XML fits INDEX_D.XML.
bool IsSurveyDataDue(const Engine& engine);
// Management edition of the run: the edition of "INDEX_" + CheckKind + ".XML".
shared::Edition ManagementEdition(const Engine& engine);

}  // namespace varnel::engine
