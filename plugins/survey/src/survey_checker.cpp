/*
 * Checks SURVEY.XML element by element and writes the lists of paths, numbers and file names found
 * on the way. ParseSurvey wires one SurveyCall into the hooks of the parse frame, and
 * CheckSurveyElement then updates that shared state before it runs the value rules, since those
 * rules read earlier values from it. Checks on a whole area or survey group can run only once the
 * group is over, so they are made when the next group starts and once more after the walk.
 * SurveyElementPosition turns an element name and the group counts into the index reported with an
 * error.
 */
#include "survey/survey_checker.h"

#include <optional>
#include <string>

#include "frame/checker_exports.h"
#include "frame/record_file.h"
#include "platform/int_text.h"
#include "runtime/call_context.h"
#include "runtime/dispatch.h"
#include "runtime/generic_check.h"
#include "runtime/parse_frame.h"
#include "runtime/value_rules.h"
#include "shared/record_layouts.h"
#include "survey/survey_rules.h"

namespace varnel::survey {
namespace {

constexpr std::string_view kAreaGroup = "場所情報";
constexpr std::string_view kSurveyGroup = "測量情報";

constexpr std::string_view kAreaElements[] = {
    "測量区域番号",         "測量区域名",           "西側境界座標経度",     "東側境界座標経度",
    "北側境界座標緯度",     "南側境界座標緯度",     "平面直角座標系",       "西側境界平面直角座標",
    "東側境界平面直角座標", "北側境界平面直角座標", "南側境界平面直角座標",
};
// Must equal the number of entries in kAreaElements: it bounds the loop over them and is also the
// distance between two area groups.
constexpr int kAreaSpan = 11;
constexpr int kSurveySpan = 15;

// 測量情報 elements in order; 点密度 only in TriskD's layout.
constexpr std::string_view kSurveyElements[] = {
    "測量区分", "測量細区分", "測量記録フォルダパス名", "測量成果フォルダパス名", "その他データフォルダパス名",
    "測量区域No", "等級", "地図情報レベル", "画像種別", "解像度", "新規修正区分", "面積", "距離", "点数",
    "モデル数", "点密度", "測量検定証明書等のファイル名", "受注者説明文", "予備", "ソフトメーカ用TAG",
};

// Order matters, as an element's place in this list is its reported position. TriskA skips the
// point cloud folder, which leaves it 10 entries instead of 11.
constexpr std::string_view kHeadElements[] = {
    "適用要領基準",
    "助言番号",
    "製品仕様書名または作業規程名",
    "基準点測量成果格納用フォルダ名",
    "水準測量成果格納用フォルダ名",
    "地形測量成果格納用フォルダ名",
    "三次元点群測量成果格納用フォルダ名",
    "路線測量成果格納用フォルダ名",
    "河川測量成果格納用フォルダ名",
    "用地測量成果格納用フォルダ名",
    "ドキュメント格納用フォルダ名",
};

constexpr std::string_view kPathElements[] = {"測量記録フォルダパス名", "測量成果フォルダパス名",
                                              "その他データフォルダパス名"};

// State of one ParseSurvey call. The traits are held by reference and must outlive it. The files
// are optional because the work folder is known only once the frame hands over a context.
struct SurveyCall {
  explicit SurveyCall(const SurveyTraits& t) : traits(t), rules(t) {}
  const SurveyTraits& traits;
  SurveyRuleState rules;
  int areas = 0;    // K
  int surveys = 0;  // M
  std::string grade, mapLevel;
  std::optional<frame::RecordFile<shared::SurvPathRecord>> pathFile;
  std::optional<frame::RecordFile<shared::SurvDataRecord>> dataFile;
  std::optional<frame::RecordFile<shared::SurvTekiRecord>> tekiFile;
  std::optional<frame::RecordFile<shared::SurvNameRecord>> siyoFile;
  std::optional<frame::RecordFile<shared::SurvNameRecord>> kenteiFile;

  int Position(std::string_view name) const { return SurveyElementPosition(traits, areas, surveys, name); }
};

// Maps an element name to its field in the current area's boundary, or null for other elements, so
// the caller can store a value without a branch for each name.
std::string* BoundaryField(TBasyoKizyun& b, std::string_view name) {
  if (name == "西側境界座標経度") return &b.WestKeido;
  if (name == "東側境界座標経度") return &b.EastKeido;
  if (name == "北側境界座標緯度") return &b.NothIdo;
  if (name == "南側境界座標緯度") return &b.SouthIdo;
  if (name == "平面直角座標系") return &b.HeimenZahyo;
  if (name == "西側境界平面直角座標") return &b.WestZahyo;
  if (name == "東側境界平面直角座標") return &b.EastZahyo;
  if (name == "北側境界平面直角座標") return &b.NothZahyo;
  if (name == "南側境界平面直角座標") return &b.SouthZahyo;
  return nullptr;
}

// One 350 unless the latitude and longitude or the plane set of the group is complete;
// a value counts as given whatever it holds.
void CheckSurveyBoundaryComplete(runtime::CallContext& ctx, const SurveyCall& s) {
  const TBasyoKizyun& b = s.rules.boundary;
  // With all set, true only if every field is filled; otherwise true if at least one is. The loop
  // stops at the first field that settles the answer.
  const auto given = [](std::initializer_list<const std::string*> fields, bool all) {
    for (const std::string* f : fields)
      if (f->empty() == all) return !all;
    return all;
  };
  const auto geo = {&b.WestKeido, &b.EastKeido, &b.NothIdo, &b.SouthIdo};
  const auto plane = {&b.HeimenZahyo, &b.WestZahyo, &b.EastZahyo, &b.NothZahyo, &b.SouthZahyo};
  if (given(geo, true) || given(plane, true)) return;
  // The error is put on the plane zone only if some plane value and no latitude or longitude was
  // given. With both sets begun, or neither, it goes to the west longitude.
  const std::string_view name = given(plane, false) && !given(geo, false) ? "平面直角座標系" : "西側境界座標経度";
  ctx.AppendErrRecord(
      {.mno = ctx.mediaNo, .fname = ctx.file, .idx = s.Position(name), .name = name, .err = kBoundaryIncomplete});
}

// One 280 when the survey gives neither its grade nor its map level.
void CheckSurveyGradeGiven(runtime::CallContext& ctx, const SurveyCall& s) {
  if (!s.grade.empty() || !s.mapLevel.empty()) return;
  ctx.AppendErrRecord(
      {.mno = ctx.mediaNo, .fname = ctx.file, .idx = s.Position("等級"), .name = "等級", .err = kGradeOrLevelMissing});
}

void CheckSurveyElement(runtime::CallContext& ctx, SurveyCall& s, const runtime::ElementEvent& e) {
  // State and work files get the value without line breaks, while the generic check below is given
  // the raw text.
  const std::string value = runtime::RemoveLineBreaks(e.value);
  const std::string_view name = e.name;
  if (name == kAreaGroup) {
    ++s.areas;
    // A new area group closes the one before, so its boundary is checked before the reset. For the
    // first group there is nothing to check yet; the last one is left to postWalk.
    if (s.areas > 1) CheckSurveyBoundaryComplete(ctx, s);
    s.rules.boundary = {};
  } else if (name == kSurveyGroup) {
    ++s.surveys;
    // Same pattern as for areas: the finished survey is judged while its grade and map level are
    // still held, and only then are they cleared.
    if (s.surveys > 1) CheckSurveyGradeGiven(ctx, s);
    s.grade.clear();
    s.mapLevel.clear();
  } else if (name == "測量区分") {
    s.rules.surveyKind = value;
  } else if (name == "測量細区分") {
    s.rules.subKind = value;
  } else if (name == "等級") {
    s.grade = value;
  } else if (name == "地図情報レベル") {
    s.mapLevel = value;
  }

  // Saving comes before the check because CheckSurveyValue compares with saved values, such as an
  // east longitude with the west one. Area numbers pile up over the whole file, so that later
  // surveys can refer to any area.
  if (!value.empty()) {
    if (std::string* field = BoundaryField(s.rules.boundary, name)) *field = value;
    for (std::string_view path : kPathElements)
      if (name == path) s.pathFile->Append({std::string(name), value});
    if (name == "測量区域番号") s.rules.areaNumbers.push_back(value);
    if (name == "適用要領基準") s.tekiFile->Append({value});
  }

  // The rules store these two with each file name they accept, so they must be set before the
  // check runs.
  s.rules.mediaNo = ctx.mediaNo;
  s.rules.elementIndex = ctx.elementOrdinal;
  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view n, std::string_view v) {
    return CheckSurveyValue(s.rules, n, v);
  };
  hooks.idx = s.Position(name);
  runtime::RunGenericCheck(ctx, e.file, name, e.value, hooks);

  // The record starts with 1 for a grade and 2 for a map level. Text that does not parse as an
  // integer is left out of the file.
  if (!value.empty() && (name == "等級" || name == "地図情報レベル")) {
    if (const auto number = platform::ParseInt(value)) s.dataFile->Append({name == "等級" ? "1" : "2", *number});
  }
}

}  // namespace

// Counts from 1; 0 means the name is in none of the lists. Groups are laid out one after another
// behind the head. For TriskB the element 測量区域名 of the second area is at 11 + 1 * 11 + 1 + 1 = 24.
int SurveyElementPosition(const SurveyTraits& t, int areaCount, int surveyCount, std::string_view name) {
  const bool a = t.trisk == Trisk::A;
  const int head = a ? 10 : 11;
  int h = 0;
  for (std::string_view element : kHeadElements) {
    if (a && element == "三次元点群測量成果格納用フォルダ名") continue;
    ++h;
    if (element == name) return h;
  }
  for (int j = 0; j < kAreaSpan; ++j)
    if (kAreaElements[j] == name) return head + (areaCount - 1) * kAreaSpan + j + 1;
  int j = 0;
  for (std::string_view element : kSurveyElements) {
    // The point density must be skipped before counting; otherwise the elements behind it would
    // move by one in the plug-ins other than TriskD.
    if (t.trisk != Trisk::D && element == "点密度") continue;
    ++j;
    if (element == name) return head + areaCount * kAreaSpan + (surveyCount - 1) * kSurveySpan + j;
  }
  return 0;
}

std::int32_t ParseSurvey(VarnelCall* call, const SurveyTraits& traits) {
  // The hooks below capture this object by reference, so it has to live until RunParse returns.
  SurveyCall s(traits);
  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::Status1;
  hooks.location = runtime::XmlLocation::StagingCopy;
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    s.pathFile.emplace(ctx.workFolder / kSurvPathFile);
    s.dataFile.emplace(ctx.workFolder / kSurvDataFile);
    s.tekiFile.emplace(ctx.workFolder / kSurvTekiFile);
    s.kenteiFile.emplace(ctx.workFolder / kSurvKenteiFile);
    s.siyoFile.emplace(ctx.workFolder / kSurvSiyoFile);
    // The value rules know nothing of the work files. These callbacks let them pass on accepted
    // names and report a second error for one value.
    s.rules.productDocFound = [&](const shared::SurvNameRecord& r) { s.siyoFile->Append(r); };
    s.rules.certificateFound = [&](const shared::SurvNameRecord& r) { s.kenteiFile->Append(r); };
    // Keeps a reference to the context, so it may be called only while that context exists.
    s.rules.appendOwn = [&ctx](std::string_view name, std::string_view value, int code) {
      ctx.AppendAtElement({.name = name, .data = value, .kind = -1, .err = code});
    };
  };
  runtime::SurveyCheckers checkers;
  checkers.survey = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) { CheckSurveyElement(ctx, s, e); };
  hooks.walk = runtime::SurveyWalkOptions(std::move(checkers));
  // The last area and survey; also a file without any group gets both checks.
  hooks.postWalk = [&](runtime::CallContext& ctx) {
    CheckSurveyBoundaryComplete(ctx, s);
    CheckSurveyGradeGiven(ctx, s);
  };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    // A file that was never opened leaves its optional empty, hence the tests.
    if (s.pathFile) s.pathFile->Close();
    if (s.dataFile) s.dataFile->Close();
    if (s.tekiFile) s.tekiFile->Close();
    if (s.kenteiFile) s.kenteiFile->Close();
    if (s.siyoFile) s.siyoFile->Close();
  };
  return frame::RunParse(call, traits.policy, hooks);
}

}  // namespace varnel::survey
