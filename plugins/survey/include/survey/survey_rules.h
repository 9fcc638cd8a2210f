#pragma once
// The value rules of SURVEY\SURVEY.XML: the guideline, the advice number, the storage
// folder names, the area boundary (latitude and longitude, plane rectangular), the survey
// kind with its sub-kinds and folder paths, the grade, the area reference and the names
// of the product-description (製品仕様書) and certificate files. A rule is a function of the element, its
// value and the state the element checker keeps for one call.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/unique_list.h"
#include "shared/record_layouts.h"
#include "survey/traits.h"

namespace varnel::survey {

// Finding codes of SURVEY.XML.
inline constexpr int kKitenFolderName = 100;
inline constexpr int kSuijunFolderName = 110;
inline constexpr int kChikeiFolderName = 120;
inline constexpr int kRosenFolderName = 130;
inline constexpr int kKasenFolderName = 140;
inline constexpr int kYouchiFolderName = 150;
inline constexpr int kOtherAppliedFolderName = 155;
inline constexpr int kDocFolderName = 160;
inline constexpr int kPointCloudFolderName = 165;
inline constexpr int kSurveyKindUnknown = 170;
inline constexpr int kAreaNumberZero = 180;
inline constexpr int kOutsideJapan = 190;
inline constexpr int kEastBeforeWest = 200;
inline constexpr int kSouthAfterNorth = 210;
inline constexpr int kPlaneEastBeforeWest = 220;
inline constexpr int kPlaneSouthAfterNorth = 230;
inline constexpr int kPlaneZone = 240;
inline constexpr int kSubKindUnknown = 250;
inline constexpr int kFolderPath = 260;
inline constexpr int kAreaRefUnknown = 270;
inline constexpr int kGradeOrLevelMissing = 280;
inline constexpr int kGrade = 290;
inline constexpr int kImageKind = 305;
inline constexpr int kRevisionKind = 310;
inline constexpr int kCountNotInteger = 330;
inline constexpr int kBoundaryIncomplete = 350;
inline constexpr int kPlaneCoordinate = 360;
inline constexpr int kGuideline = 370;
inline constexpr int kAdviceNumber = 390;
inline constexpr int kNotDms = 400;
inline constexpr int kProductDocRepeated = 420;
inline constexpr int kProductDocName = 430;
inline constexpr int kProductDocNotListed = 440;  // by the cross-check, against SURV_DOC.XML
inline constexpr int kThirdPartyFlag = 450;
inline constexpr int kCertificateRepeated = 460;
inline constexpr int kCertificateName = 470;
inline constexpr int kCertificateNotListed = 480;  // by the cross-check, against the sub-documents

// The nine boundary values of the current 場所情報 group (empty until given).
struct TBasyoKizyun {
  std::string WestKeido{}, EastKeido{}, NothIdo{}, SouthIdo{};
  std::string HeimenZahyo{}, WestZahyo{}, EastZahyo{}, NothZahyo{}, SouthZahyo{};
};

// What the rules read and change during one parse call.
struct SurveyRuleState {
  explicit SurveyRuleState(const SurveyTraits& t) : traits(t) {}
  const SurveyTraits& traits;
  std::string editionTag;  // set by an accepted 適用要領基準
  std::string surveyKind;  // last 測量区分
  std::string subKind;     // last 測量細区分
  TBasyoKizyun boundary;
  std::vector<std::string> areaNumbers;  // non-empty 測量区域番号 values, in order
  runtime::UniqueList productDocFiles;
  runtime::UniqueList certificates;
  int mediaNo = 0;
  int elementIndex = 0;  // the walk's index of the element being checked
  // A file that passes its name rule (SurvSiyoFile.BIN, SurvKenteiFile.BIN).
  std::function<void(const shared::SurvNameRecord&)> productDocFound, certificateFound;
  // A row the rule writes itself (name rule codes): element name, value, code.
  std::function<void(std::string_view, std::string_view, int)> appendOwn;
};

// The finding code of an element's non-empty value, or -1.
int CheckSurveyValue(SurveyRuleState& s, std::string_view name, std::string_view value);

// The rules one by one.
bool IsSurveyGuideline(SurveyRuleState& s, std::string_view value);
bool IsAdviceNumber(std::string_view value);
bool IsSurveyPlaneZone(std::string_view value);
bool IsPlaneCoordinate(std::string_view value);
bool IsEastOfPlaneWest(std::string_view savedWest, std::string_view value);
bool IsSouthOfPlaneNorth(std::string_view savedNorth, std::string_view value);
bool IsNameOrSerialSuffix(std::string_view name, std::string_view value);
bool HasSerialSuffix(std::string_view name, std::string_view value);
bool IsSurveyKind(const SurveyTraits& t, std::string_view value);
bool IsSurveySubKind(const SurveyRuleState& s, std::string_view value);
bool IsRecordFolderPath(const SurveyRuleState& s, std::string_view value);
bool IsResultFolderPath(const SurveyRuleState& s, std::string_view value);
bool IsOtherDataFolderPath(const SurveyRuleState& s, std::string_view value);
bool IsSurveyGrade(std::string_view surveyKind, std::string_view value);
bool IsSurveyAreaRef(const std::vector<std::string>& areaNumbers, std::string_view value);
bool IsProductDocFileName(const SurveyTraits& t, std::string_view value);
bool IsCertificateFileName(const SurveyTraits& t, std::string_view value);

// The folder of a survey kind below SURVEY ("KITEN"); empty for a kind the plug-in lacks.
std::string_view SurveyKindFolder(const SurveyTraits& t, std::string_view surveyKind);

}  // namespace varnel::survey
