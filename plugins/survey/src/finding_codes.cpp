/*
 * Sets out, for each XML file of the survey part, the finding codes that can be raised against it,
 * and hands the table out through FindingCodes. The codes are the constants of the checkers' own
 * headers, and they are unique only within one file: 100 is a folder name finding under SURVEY.XML
 * but a repeated file under SURV_DOC.XML. A code therefore has to be read together with its path.
 */
#include "survey/finding_codes.h"

#include "survey/sub_document_rules.h"
#include "survey/sub_documents.h"
#include "survey/survey_checker.h"
#include "survey/survey_doc_checker.h"
#include "survey/survey_rules.h"

namespace varnel::survey {
namespace {

// The codes by the names the checkers raise them by; every sub-document has the same.
constexpr std::initializer_list<int> kSubDocumentCodes = {
    kKindFolderName,     kResultClassFolder, kFolderNotDeclared, kResultFileName,      kResultFileRepeated,
    kResultFileMissing,  kSchemaFileName,    kSchemaFileMissing, kCodeListFileName,    kCodeListFileMissing,
    kMetaDataRepeated,   kMetaDataFileName,  kMetaDataFileMissing};

// SURVEY.XML has two entries because the point cloud folder code, 165, applies only to the three
// editions named beside it; TriskA (H2012) does not know that survey kind.
constexpr runtime::FileCodes kCodes[] = {
    {kSurveyXml,
     {kKitenFolderName, kSuijunFolderName, kChikeiFolderName, kRosenFolderName, kKasenFolderName, kYouchiFolderName,
      kOtherAppliedFolderName, kDocFolderName, kSurveyKindUnknown, kAreaNumberZero, kOutsideJapan, kEastBeforeWest,
      kSouthAfterNorth, kPlaneEastBeforeWest, kPlaneSouthAfterNorth, kPlaneZone, kSubKindUnknown, kFolderPath,
      kAreaRefUnknown, kGradeOrLevelMissing, kGrade, kImageKind, kRevisionKind, kCountNotInteger,
      kBoundaryIncomplete, kPlaneCoordinate, kGuideline, kAdviceNumber, kNotDms, kProductDocRepeated,
      kProductDocName, kProductDocNotListed, kThirdPartyFlag, kCertificateRepeated, kCertificateName,
      kCertificateNotListed}},
    {kSurveyXml, {kPointCloudFolderName}, "R0303/R0603/R0712"},
    {kKitenXml, kSubDocumentCodes},
    {kSuijunXml, kSubDocumentCodes},
    {kChikeiXml, kSubDocumentCodes},
    {kSgtnXml, kSubDocumentCodes},
    {kRosenXml, kSubDocumentCodes},
    {kKasenXml, kSubDocumentCodes},
    {kYouchiXml, kSubDocumentCodes},
    {kOthrsoyoXml, kSubDocumentCodes},
    {kSurvDocXml, {kDocFileRepeated, kDocFileName, kDocFileMissing}},
};

}  // namespace

runtime::CodeTable FindingCodes() { return kCodes; }

}  // namespace varnel::survey
