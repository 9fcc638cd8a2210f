/*
 * Judges one drawing management file after it has been gathered whole, and writes the findings,
 * the record files and two TAB-separated lists that later steps read. ParseDrawing sets up hooks
 * for the shared parse frame: the walk fills a DrawingDocument, then CheckDrawingDocument runs the
 * check pass and the list writing over it. The pass sends each value through Check, which numbers
 * it, runs the generic check and comes back through hooks to the rule for that element. Rules
 * share state left by earlier elements, such as the guideline edition, the SXF version and the
 * file extension, so the order of the calls is part of the logic.
 */
#include "drawing_photo/drawing_check.h"

#include <algorithm>
#include <optional>

#include "drawing_photo/drawing_document.h"
#include "drawing_photo/drawing_lists.h"
#include "drawing_photo/drawing_rules.h"
#include "frame/checker_exports.h"
#include "platform/int_text.h"
#include "platform/text_parts.h"
#include "platform/xml_outline.h"
#include "runtime/call_context.h"
#include "runtime/generic_check.h"
#include "runtime/index_validators.h"
#include "runtime/unique_list.h"
#include "runtime/value_rules.h"
#include "runtime/xml_walk.h"
#include "shared/edition.h"

namespace varnel::drawing_photo {

using namespace shared::edition_literals;

namespace {

// The two uses of 対象工種-数値, as the rule table and the rows name them.
constexpr std::string_view kCommonKosyu = "共通情報/対象工種-数値";
constexpr std::string_view kDrawingKosyu = "図面情報/対象工種-数値";

// The version is compared as exact text, so "3" or "3.10" is not accepted.
bool IsSxfVersion(std::string_view v) { return v == "2.0" || v == "3.0" || v == "3.1"; }
bool IsSxf3(std::string_view v) { return v == "3.0" || v == "3.1"; }
bool IsOneDigit(std::string_view v) { return v.size() == 1 && v[0] >= '0' && v[0] <= '9'; }

template <class Records, class Pred>
bool Any(const Records& records, Pred pred) {
  return std::any_of(records.begin(), records.end(), pred);
}

// One instance serves one document. It holds references and pointers into the document, which must
// therefore stay unchanged and alive until both CheckPass and WriteLists are done.
class DrawingCheck {
 public:
  DrawingCheck(runtime::CallContext& ctx, const DrawingDocument& doc, DrawingRecordFiles& files)
      : ctx_(ctx), doc_(doc), files_(files), kinds_(ctx.CheckFileFolder()) {}

  // CheckDrawingRecords.
  void CheckPass();
  // WriteDrawingInfoTsv and WriteAddedLayerTsv.
  void WriteLists();

 private:
  // Built anew for each use. The guideline is held by reference, so the name rules see the edition
  // accepted so far, and anyKind starts out false.
  DrawingNameContext Names() { return {doc_, guideline_, kinds_, ctx_.policy}; }
  void Check(std::string_view name, std::string_view value);
  int CheckValue(std::string_view name, const std::string& value);
  int CheckSafName(const std::string& value);
  void CheckRasterCount(const std::string& value);
  int CheckRasterName(const std::string& value);
  int CheckGeodetic(std::string_view value) const;
  bool GroupHasValue(std::string_view name) const;
  bool ReferencePointPasses() const;
  // The current drawing's name fails only for its kind, and the table it was looked up in
  // carries the partial-list mark.
  bool KindOnlyMissingFromPartialTable();
  // A row of a rule that writes its own: KIND -1, no lengths.
  void RuleRow(std::string_view name, std::string_view value, int code) {
    // The row takes the current counter, so several rows written for one element share its IDX.
    ctx_.AppendErrRecord({.mno = ctx_.mediaNo,
                          .fname = ctx_.file,
                          .idx = counter_,
                          .name = name,
                          .data = value,
                          .kind = -1,
                          .err = code});
  }
  // Reads the current drawing for its sub-folder, so it may be called only once drawing_ is set.
  // The counter ties the record to the element being checked.
  DrawingFileRecord ListRecord(std::string title, std::string_view fileName) const {
    return {ctx_.mediaNo, counter_, 0, std::move(title), 0, DrawingListPath(drawing_->SubFolder, fileName)};
  }

  runtime::CallContext& ctx_;
  const DrawingDocument& doc_;
  DrawingRecordFiles& files_;
  DrawingKindTables kinds_;

  int counter_ = 0;        // the check counter: IDX of the rows and records
  // Stays empty when no known edition was accepted; the rules then fall back to the H2005
  // behaviour.
  std::string guideline_;  // set by 適用要領基準
  std::string sxfVersion_;
  bool sxfValid_ = false;
  std::string extension_;  // of the current drawing's file
  // These pointers mark the record whose elements are being checked and are null until the first
  // of its kind. They are not reset between drawings, so each must be set just before the elements
  // of its group are checked.
  const TTuikaKosyu* tuika_ = nullptr;
  const TSubFolder* subFolder_ = nullptr;
  const TZumenJyoho* drawing_ = nullptr;
  const TIdoKeido* idoKeido_ = nullptr;
  const THeiTyokuZahyo* heiTyoku_ = nullptr;
  const TSinkiLayer* layer_ = nullptr;
  // These lists cover the whole document, not one drawing: a raster name used by two drawings
  // counts as repeated at the second.
  runtime::UniqueList commonKosyu_, addedKosyu_, subFolderNames_, drawingFiles_, safFiles_, rasterFiles_;
};

// The order fixes both the numbering and the state. The guideline comes first because the later
// rules read it, and within a drawing the file name and SXF version come before the SAF and raster
// elements that depend on them. Moving or adding a call shifts the IDX of every row after it.
void DrawingCheck::CheckPass() {
  Check("適用要領基準", doc_.kyotu.TekiyoKijyun);
  for (const std::string& code : doc_.kyotu.TaisyoKosyu) Check(kCommonKosyu, code);
  for (const TTuikaKosyu& t : doc_.tuikaKosyu) {
    tuika_ = &t;
    Check("追加対象工種-数値", t.Suti);
    Check("追加対象工種-概要", t.Gaiyo);
  }
  for (const TSubFolder& s : doc_.subFolders) {
    subFolder_ = &s;
    Check("追加サブフォルダ名称", s.Name);
    Check("追加サブフォルダ名称の概要", s.Gaiyo);
  }
  for (const TZumenJyoho& d : doc_.drawings) {
    drawing_ = &d;
    Check("図面名", d.ZuName);
    Check("図面ファイル名", d.ZuFName);
    Check("作成者名", d.Sakusei);
    Check("図面ファイル作成ソフトウェア名", d.Soft);
    Check("縮尺", d.Syukusyaku);
    Check("図面番号", d.ZuNo);
    Check(kDrawingKosyu, d.Kosyu);
    Check("SXFのバージョン", d.SXFVer);
    Check("SAFファイル名", d.SAFFName);
    Check("ラスタファイル数", d.RasterFileSu);
    for (const std::string& raster : d.RasterFileName) Check("ラスタファイル名", raster);
    Check("追加図面種類-略語", d.TuikaZuSyuRya);
    Check("追加図面種類-概要", d.TuikaZuSyuGai);
    Check("格納サブフォルダ", d.SubFolder);
    Check("測地系", d.Sokutikei);
    // Groups before the first drawing (No 0) belong to none and are never checked.
    for (const TIdoKeido& r : doc_.idoKeido) {
      if (r.No != d.No) continue;
      idoKeido_ = &r;
      Check("基準点情報緯度", r.Ido);
      Check("基準点情報経度", r.Keido);
    }
    for (const THeiTyokuZahyo& r : doc_.heiTyokuZahyo) {
      if (r.No != d.No) continue;
      heiTyoku_ = &r;
      Check("基準点情報平面直角座標系番号", r.KeiNo);
      Check("基準点情報平面直角座標X座標", r.XZahyo);
      Check("基準点情報平面直角座標Y座標", r.YZahyo);
    }
    for (const TSinkiLayer& r : doc_.sinkiLayers) {
      if (r.No != d.No) continue;
      layer_ = &r;
      Check("新規レイヤ-略語", r.Ryakugo);
      Check("新規レイヤ-概要", r.Gaiyo);
    }
    Check("受注者説明文", d.JyutyuSetumei);
    Check("発注者説明文", d.HattyuSetumei);
    for (const std::string& yobi : d.Yobi) Check("予備", yobi);
  }
  for (const std::string& tag : doc_.kyotu.MekerTag) Check("ソフトメーカ用TAG", tag);
}

// CheckDrawingElement.
void DrawingCheck::Check(std::string_view name, std::string_view rawValue) {
  // Counts every element checked, also an empty one. With one common code, one added code and no
  // sub-folder, the guideline is 1, the common code 2, the added code and its outline 3 and 4, and
  // the first drawing's title and file name 5 and 6.
  ++counter_;
  const std::string value = runtime::RemoveLineBreaks(rawValue);
  if (name == "図面ファイル名") {
    extension_ = platform::ExtensionPart(value);
    // The record is written before any rule runs, so a drawing whose name draws a finding is still
    // listed for the existence check.
    files_.AppendDrawing(ListRecord(drawing_->ZuName, drawing_->ZuFName));
  } else if (name == "追加サブフォルダ名称") {
    files_.AppendSubFolder({ctx_.mediaNo, counter_, 0, value});
  }
  runtime::GenericCheckHooks hooks;
  hooks.idx = counter_;
  hooks.valueRule = [&](std::string_view, std::string_view n, std::string_view v) {
    return CheckValue(n, std::string(v));
  };
  // The SXF rules judge an empty value too; an empty latitude still needs its reference point.
  hooks.valueRuleWhenEmpty = [](std::string_view n) {
    return n == "SXFのバージョン" || n == "SAFファイル名" || n == "基準点情報緯度";
  };
  // Makes an element required only when its group holds some value; the answer depends on the
  // group pointers set by CheckPass.
  hooks.requiredWhen = [&](std::string_view, std::string_view n) { return GroupHasValue(n); };
  runtime::RunGenericCheck(ctx_, ctx_.file, name, value, hooks);
}

// Meant for a name that has already failed the strict rule. If it passes once any kind counts as
// listed, the kind was the only fault. A drawing with an added kind, or a table without the
// partial mark, gives false and the name keeps its ordinary finding.
bool DrawingCheck::KindOnlyMissingFromPartialTable() {
  if (!drawing_->TuikaZuSyuRya.empty() || !kinds_.IsPartial(DrawingKindTableEdition(guideline_))) return false;
  DrawingNameContext anyKind = Names();
  anyKind.anyKind = true;
  return PassesDrawingFileNameRule(anyKind, *drawing_);
}

// CheckDrawingValue: the code of the element's row, or -1; some rules write rows of their own.
int DrawingCheck::CheckValue(std::string_view name, const std::string& value) {
  if (name == "適用要領基準") {
    guideline_ = DrawingGuidelineEdition(value);
    return guideline_.empty() ? kGuideline : -1;
  }
  if (name == kCommonKosyu) {
    // The repeat gets a row of its own and the checks go on, so one value can be reported both as
    // repeated (175) and as malformed (170).
    if (!runtime::AddUniqueValue(commonKosyu_, value)) RuleRow(name, value, kCommonKosyuRepeated);
    if (!IsKosyuCode(value)) return kKosyuCode;
    const bool declared = Any(doc_.tuikaKosyu, [&](const TTuikaKosyu& t) { return t.Suti == value; });
    // Both sides are three digits here, so comparing text orders them as numbers: "035" needs no
    // declaration, while "120" gives 200 unless an added code "120" stands anywhere in the
    // document.
    return value >= "100" && !declared ? kKosyuNotAdded : -1;
  }
  if (name == "追加対象工種-数値") {
    if (!runtime::AddUniqueValue(addedKosyu_, value)) RuleRow(name, value, kAddedKosyuRepeated);
    return IsAddedKosyuCode(value) ? -1 : kAddedKosyuForm;
  }
  if (name == "追加サブフォルダ名称") return runtime::AddUniqueValue(subFolderNames_, value) ? -1 : kSubFolderRepeated;
  if (name == "図面ファイル名") {
    if (!runtime::AddUniqueValue(drawingFiles_, value)) RuleRow(name, value, kDrawingFileRepeated);
    // The name rules look at the drawing's 工種 code, so a malformed code leaves the name unjudged;
    // the code is judged at its own element. The repeat check above has already run by then.
    if (!IsKosyuCode(drawing_->Kosyu)) return -1;
    // A drawing whose added kind is wrong is judged on that kind (250), not on its name.
    if (!drawing_->TuikaZuSyuRya.empty() && !IsAddedDrawingKind(Names(), *drawing_, drawing_->TuikaZuSyuRya))
      return -1;
    if (!PassesDrawingFileNameRule(Names(), *drawing_)) {
      if (!KindOnlyMissingFromPartialTable()) return kDrawingFileNameForm;
      // Only a notice: control falls through, so the extension is still judged.
      RuleRow(name, value, kDrawingKindNotInPartialTable);
    }
    if (IsDrawingFileExt(Names(), *drawing_)) return -1;
    return guideline_.empty() || shared::Edition::Parse(guideline_) == "H2005"_edition ? kDrawingExtensionH2005
                                                                                       : kDrawingExtension;
  }
  if (name == kDrawingKosyu) {
    if (!IsKosyuCode(value)) return kKosyuCode;
    const auto& common = doc_.kyotu.TaisyoKosyu;
    return std::find(common.begin(), common.end(), value) == common.end() ? kKosyuNotCommon : -1;
  }
  if (name == "SXFのバージョン") {
    // Kept for the SAF, raster count and raster name rules of the same drawing. An empty version
    // is judged too, so the value of the drawing before does not carry over.
    sxfVersion_ = value;
    sxfValid_ = IsSxfVersion(value);
    if (!sxfValid_) RuleRow(name, value, kSxfVersion);
    return -1;
  }
  if (name == "SAFファイル名") return CheckSafName(value);
  if (name == "ラスタファイル数") {
    CheckRasterCount(value);
    return -1;
  }
  if (name == "ラスタファイル名") return CheckRasterName(value);
  if (name == "追加図面種類-略語") return IsAddedDrawingKind(Names(), *drawing_, value) ? -1 : kAddedKindListed;
  if (name == "格納サブフォルダ") {
    const bool declared = Any(doc_.subFolders, [&](const TSubFolder& s) { return s.Name == value; });
    return declared ? -1 : kSubFolderUndeclared;
  }
  if (name == "測地系") return CheckGeodetic(value);
  if (name == "基準点情報緯度") {
    // An empty latitude is no fault in itself: it passes unless the drawing's kind needs a
    // reference point and none of its groups, latitude or plane coordinates, holds a value.
    if (value.empty()) return ReferencePointPasses() ? -1 : kReferencePointMissing;
    // The form is checked before the range, so a malformed value gets 300 and is never tested
    // against Japan's bounds.
    if (!runtime::IsLatitudeDmsStrict(value)) return kDmsForm;
    return runtime::IsLatitudeInJapan(value) ? -1 : kOutsideJapan;
  }
  if (name == "基準点情報経度") {
    if (!runtime::IsLongitudeDmsStrict(value)) return kDmsForm;
    return runtime::IsLongitudeInJapan(value) ? -1 : kOutsideJapan;
  }
  if (name == "基準点情報平面直角座標系番号") return runtime::IsPlaneZoneNumber(value) ? -1 : kPlaneZone;
  return -1;
}

// Rows for the version, repeat and name rules are written here, while the character rule's code is
// returned for the element's own row. The value "0" names no file and is never listed.
int DrawingCheck::CheckSafName(const std::string& value) {
  constexpr std::string_view kName = "SAFファイル名";
  if (!sxfValid_) {
    RuleRow(kName, value, kNoSxfVersion);
    return -1;
  }
  const bool sxf2 = sxfVersion_ == "2.0";
  // The first matching case wins. Under version 2.0 an empty value gives 480, not 340; under 3.1 a
  // name beside a .P2Z drawing gives 490 and is not entered in the list of SAF names seen.
  if (sxf2 && value != "0") RuleRow(kName, value, kSafWithSxf2);
  else if (extension_ == ".P2Z" && value != "0") RuleRow(kName, value, kSafWithP2z);
  else if (value.empty()) RuleRow(kName, value, kSafEmpty);
  else if (value != "0" && !runtime::AddUniqueValue(safFiles_, value)) RuleRow(kName, value, kSafRepeated);
  const bool named = !sxf2 && value != "0" && !value.empty();
  if (named && value != platform::WithExtension(drawing_->ZuFName, ".SAF")) RuleRow(kName, value, kSafNotDrawingName);
  const int code = PassesSafRasterNameRule(guideline_, value, false) ? -1 : kDrawingFileNameForm;
  // A name with findings is listed all the same, so the existence check looks for it; under
  // version 2.0 nothing is listed.
  if (named) files_.AppendSaf(ListRecord({}, value));
  return code;
}

// Writes at most one row, from the first case that matches, so the count is compared with the
// names only when its form suits the version.
void DrawingCheck::CheckRasterCount(const std::string& value) {
  constexpr std::string_view kName = "ラスタファイル数";
  if (!sxfValid_) return RuleRow(kName, value, kNoSxfVersion);
  const auto& names = drawing_->RasterFileName;
  // Empty name elements do not count. With three elements of which one is empty, a count of "2"
  // agrees and "3" gives 370, as does a value that is no number.
  const auto listed = std::count_if(names.begin(), names.end(), [](const std::string& n) { return !n.empty(); });
  if (sxfVersion_ == "2.0" && value != "0" && value != "1") RuleRow(kName, value, kRasterCountSxf2);
  else if (IsSxf3(sxfVersion_) && !IsOneDigit(value)) RuleRow(kName, value, kRasterCountSxf3);
  else if (extension_ == ".P2Z" && value != "0") RuleRow(kName, value, kRasterWithP2z);
  else if (const auto count = platform::ParseInt(value); !count || *count != listed) RuleRow(kName, value, kRasterCountDiffers);
}

// Unlike the SAF rule, these tests are independent: one name can get rows for repeat, drawing name
// and extension, besides the code returned. Once the version is valid the name is listed whatever
// they find.
int DrawingCheck::CheckRasterName(const std::string& value) {
  constexpr std::string_view kName = "ラスタファイル名";
  if (!sxfValid_) {
    RuleRow(kName, value, kNoSxfVersion);
    return -1;
  }
  if (!runtime::AddUniqueValue(rasterFiles_, value)) RuleRow(kName, value, kRasterRepeated);
  if (!RasterMatchesDrawing(sxfVersion_, value, drawing_->ZuFName)) RuleRow(kName, value, kRasterNotDrawingName);
  if (!IsRasterExtension(sxfVersion_, value)) RuleRow(kName, value, kRasterExtension);
  const int code = PassesSafRasterNameRule(guideline_, value, true) ? -1 : kDrawingFileNameForm;
  files_.AppendRaster(ListRecord({}, value));
  return code;
}

// The accepted values grow with the edition: "02" passes from H2803 on and "03" only under R0712.
// An empty guideline falls through to the last line, which takes just "00" and "01".
int DrawingCheck::CheckGeodetic(std::string_view value) const {
  const shared::Edition guideline = shared::Edition::Parse(guideline_);
  if (guideline == "R0712"_edition)
    return value == "00" || value == "01" || value == "02" || value == "03" ? -1 : kGeodeticR0712;
  if (guideline == "H2803"_edition || guideline == "H2903"_edition)
    return value == "00" || value == "01" || value == "02" ? -1 : kGeodeticH2803;
  return value == "00" || value == "01" ? -1 : kGeodeticH2005;
}

// DrawingGroupHasValue: an element of a "S" row is required when its group holds any value.
bool DrawingCheck::GroupHasValue(std::string_view name) const {
  // The null test covers the time before the first group. If only the outline is filled, the code
  // becomes required, and the other way round.
  if (name == "追加対象工種-数値" || name == "追加対象工種-概要")
    return tuika_ && (!tuika_->Suti.empty() || !tuika_->Gaiyo.empty());
  if (name == "追加サブフォルダ名称" || name == "追加サブフォルダ名称の概要")
    return subFolder_ && (!subFolder_->Name.empty() || !subFolder_->Gaiyo.empty());
  if (name == "追加図面種類-略語" || name == "追加図面種類-概要")
    return drawing_ && (!drawing_->TuikaZuSyuRya.empty() || !drawing_->TuikaZuSyuGai.empty());
  // Looks at all reference-point groups of the drawing by its number, since this element is
  // checked before idoKeido_ and heiTyoku_ are set for it.
  if (name == "測地系") return drawing_ && doc_.HasReferencePointValue(drawing_->No);
  if (name == "基準点情報緯度" || name == "基準点情報経度")
    return idoKeido_ && (!idoKeido_->Ido.empty() || !idoKeido_->Keido.empty());
  if (name == "基準点情報平面直角座標系番号" || name == "基準点情報平面直角座標X座標" ||
      name == "基準点情報平面直角座標Y座標")
    return heiTyoku_ && (!heiTyoku_->KeiNo.empty() || !heiTyoku_->XZahyo.empty() || !heiTyoku_->YZahyo.empty());
  if (name == "新規レイヤ-略語" || name == "新規レイヤ-概要")
    return layer_ && (!layer_->Ryakugo.empty() || !layer_->Gaiyo.empty());
  return false;
}

// Drawings of the kinds LC, PL and GV need a reference point.
bool DrawingCheck::ReferencePointPasses() const {
  // The kind is taken from the file name, not from the added-kind element; a name too short to
  // hold one needs no reference point.
  const std::string kind = DrawingKindOfName(guideline_, drawing_->ZuFName);
  if (kind != "LC" && kind != "PL" && kind != "GV") return true;
  return doc_.HasReferencePointValue(drawing_->No);
}

// Must follow CheckPass, because the name rules used here need the guideline it set. Acceptance is
// worked out again from the document instead of being read from the rows.
void DrawingCheck::WriteLists() {
  const shared::work::DrawingWorkFiles* files = shared::work::DrawingWorkFilesOf(ctx_.file);
  if (!files) return;
  std::vector<std::vector<std::string>> info, added;
  for (const TZumenJyoho& d : doc_.drawings) {
    // "F": the entry was not accepted, and the layer check passes its layers over.
    const bool accepted = IsKosyuCode(d.Kosyu) &&
                          (d.TuikaZuSyuRya.empty() || IsAddedDrawingKind(Names(), d, d.TuikaZuSyuRya)) &&
                          (d.ZuFName.empty() || PassesDrawingFileNameRule(Names(), d));
    info.push_back({d.ZuFName, d.Kosyu, d.TuikaZuSyuRya, d.SubFolder, accepted ? "T" : "F"});
    for (const TSinkiLayer& layer : doc_.sinkiLayers) {
      if (layer.No != d.No) continue;
      // One row for each new layer of the drawing, whether the drawing was accepted or not. These
      // cells are trimmed, while those of the first list stay as gathered.
      added.push_back({std::string(platform::Trim(d.ZuFName)), std::string(platform::Trim(d.SubFolder)),
                       std::string(platform::Trim(layer.Ryakugo))});
    }
  }
  WriteTsvFile(ctx_.workFolder / files->drawingInfo, info);
  WriteTsvFile(ctx_.workFolder / files->addedLayers, added);
}

}  // namespace

void CheckDrawingDocument(runtime::CallContext& ctx, const DrawingDocument& doc, DrawingRecordFiles& files) {
  DrawingCheck check(ctx, doc, files);
  check.CheckPass();
  check.WriteLists();
}

std::int32_t ParseDrawing(VarnelCall* call, const runtime::RuntimePolicy& policy) {
  // Declared outside the hooks because they share it by reference: one opens it, the walk hands it
  // on and the last closes it.
  std::optional<DrawingRecordFiles> files;
  runtime::FrameHooks hooks;
  hooks.encoding = runtime::EncodingPolicy::None;  // the drawing files' encoding is not judged
  hooks.location = runtime::XmlLocation::StagingCopy;
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) { files.emplace(ctx.workFolder, ctx.file); };
  hooks.customWalk = [&](runtime::CallContext& ctx, const platform::XmlOutline& outline) {
    // Lives only for this hook, so checking and list writing must both finish before it returns.
    DrawingDocument doc;
    runtime::WalkOptions walk;
    walk.dispatch = [&](runtime::CallContext&, const runtime::ElementEvent& e) {
      CollectDrawingValue(doc, e.name, e.value);
    };
    runtime::XmlWalker walker(ctx, walk);
    walker.Walk(outline, ctx.file);
    walker.Finish(ctx.file);
    // A cancelled walk still has what it gathered judged and listed; without a result
    // store there is nothing to write the rows to.
    if (ctx.IsStoreOpen()) CheckDrawingDocument(ctx, doc, *files);
  };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    // The test covers a call that ends before the files were opened. Close throws when a record
    // did not reach its file, so the loss does not go unnoticed.
    if (files) files->Close();
  };
  return frame::RunParse(call, policy, hooks);
}

}  // namespace varnel::drawing_photo
