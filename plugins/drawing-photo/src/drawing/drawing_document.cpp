/*
 * Builds the drawing document from a stream of element names and values. CollectDrawingValue opens
 * a new record when a group element arrives and hands any other name to CollectValue, which cleans
 * the text and stores it in the newest record of the matching group. Elements must therefore come
 * in document order, each group before its values. Reference points and new layers are tied to
 * their drawing by a running number, which the two HasReferencePoint queries match on.
 */
#include "drawing_photo/drawing_document.h"

#include <algorithm>

#include "frame/drawing_photo_refs.h"
#include "platform/splitters.h"
#include "platform/text_parts.h"

namespace varnel::drawing_photo {
namespace {

// Null while the group has no record yet, which makes CollectValue drop the value. The pointer
// goes stale once the vector grows, so use it at once and do not store it.
template <class Record>
Record* Latest(std::vector<Record>& records) {
  return records.empty() ? nullptr : &records.back();
}

// 0 until the first drawing opens, so drawings are numbered from 1 and a point or layer opened
// before any drawing carries 0.
std::int32_t LatestDrawingNo(const DrawingDocument& doc) {
  return doc.drawings.empty() ? 0 : doc.drawings.back().No;
}

// Where a value element of a drawing goes.
std::string* DrawingField(TZumenJyoho& d, std::string_view name) {
  if (name == "図面名") return &d.ZuName;
  if (name == "図面ファイル名") return &d.ZuFName;
  if (name == "作成者名") return &d.Sakusei;
  if (name == "図面ファイル作成ソフトウェア名") return &d.Soft;
  if (name == "縮尺") return &d.Syukusyaku;
  if (name == "図面番号") return &d.ZuNo;
  if (name == "対象工種-数値") return &d.Kosyu;
  if (name == "SXFのバージョン") return &d.SXFVer;
  if (name == "SAFファイル名") return &d.SAFFName;
  if (name == "ラスタファイル数") return &d.RasterFileSu;
  if (name == "追加図面種類-略語") return &d.TuikaZuSyuRya;
  if (name == "追加図面種類-概要") return &d.TuikaZuSyuGai;
  if (name == "格納サブフォルダ") return &d.SubFolder;
  if (name == "測地系") return &d.Sokutikei;
  if (name == "発注者説明文") return &d.HattyuSetumei;
  if (name == "受注者説明文") return &d.JyutyuSetumei;
  // A name outside the list ends as null, and CollectValue then ignores its value.
  return nullptr;
}

bool IsCommaListElement(std::string_view name) {
  return name == "対象工種-数値" || name == "追加図面種類-略語" || name == "格納サブフォルダ" || name == "新規レイヤ-略語";
}

// File names and comma lists are rewritten before they are stored, so code reading the document
// sees the normalised form. Other values are kept as read.
std::string Normalised(std::string_view name, std::string_view value) {
  if (name == "図面ファイル名") return frame::NormaliseDrawingFileName(value);
  if (IsCommaListElement(name)) return NormaliseCommaListValue(value);
  return std::string(value);
}

// A value element: into the latest record of its group.
void CollectValue(DrawingDocument& doc, std::string_view name, std::string_view rawValue) {
  const std::string value = Normalised(name, rawValue);
  if (name == "適用要領基準") {
    doc.kyotu.TekiyoKijyun = value;
  } else if (name == "ソフトメーカ用TAG") {
    doc.kyotu.MekerTag.push_back(value);
  } else if (name == "対象工種-数値" && doc.drawings.empty()) {
    // This name occurs at two levels. Before the first drawing it belongs to the common part and
    // accumulates; once a drawing exists the test fails and the value falls through to
    // DrawingField, where it sets Kosyu.
    doc.kyotu.TaisyoKosyu.push_back(value);
  } else if (name == "追加対象工種-数値" || name == "追加対象工種-概要") {
    if (TTuikaKosyu* r = Latest(doc.tuikaKosyu)) (name == "追加対象工種-数値" ? r->Suti : r->Gaiyo) = value;
  } else if (name == "追加サブフォルダ名称" || name == "追加サブフォルダ名称の概要") {
    if (TSubFolder* r = Latest(doc.subFolders)) (name == "追加サブフォルダ名称" ? r->Name : r->Gaiyo) = value;
  } else if (name == "基準点情報緯度" || name == "基準点情報経度") {
    if (TIdoKeido* r = Latest(doc.idoKeido)) (name == "基準点情報緯度" ? r->Ido : r->Keido) = value;
  } else if (name == "基準点情報平面直角座標系番号") {
    if (THeiTyokuZahyo* r = Latest(doc.heiTyokuZahyo)) r->KeiNo = value;
  } else if (name == "基準点情報平面直角座標X座標") {
    if (THeiTyokuZahyo* r = Latest(doc.heiTyokuZahyo)) r->XZahyo = value;
  } else if (name == "基準点情報平面直角座標Y座標") {
    if (THeiTyokuZahyo* r = Latest(doc.heiTyokuZahyo)) r->YZahyo = value;
  } else if (name == "新規レイヤ-略語" || name == "新規レイヤ-概要") {
    if (TSinkiLayer* r = Latest(doc.sinkiLayers)) (name == "新規レイヤ-略語" ? r->Ryakugo : r->Gaiyo) = value;
  } else if (TZumenJyoho* d = Latest(doc.drawings)) {
    // These two may repeat within a drawing and accumulate. The fields behind DrawingField hold
    // one value, so a repeated element overwrites the earlier one.
    if (name == "ラスタファイル名") d->RasterFileName.push_back(value);
    else if (name == "予備") d->Yobi.push_back(value);
    else if (std::string* field = DrawingField(*d, name)) *field = value;
  }
}

}  // namespace

// A record that was opened but has only empty values does not count here, whereas
// HasReferencePointRecords counts it. Comparing the two tells an empty reference point from an
// absent one.
bool DrawingDocument::HasReferencePointValue(std::int32_t drawingNo) const {
  const bool latLong = std::any_of(idoKeido.begin(), idoKeido.end(), [&](const TIdoKeido& r) {
    return r.No == drawingNo && (!r.Ido.empty() || !r.Keido.empty());
  });
  return latLong || std::any_of(heiTyokuZahyo.begin(), heiTyokuZahyo.end(), [&](const THeiTyokuZahyo& r) {
           return r.No == drawingNo && (!r.KeiNo.empty() || !r.XZahyo.empty() || !r.YZahyo.empty());
         });
}

bool DrawingDocument::HasReferencePointRecords(std::int32_t drawingNo) const {
  const auto of = [&](const auto& r) { return r.No == drawingNo; };
  return std::any_of(idoKeido.begin(), idoKeido.end(), of) ||
         std::any_of(heiTyokuZahyo.begin(), heiTyokuZahyo.end(), of);
}

std::string NormaliseCommaListValue(std::string_view value) {
  std::string joined;
  // The items are joined with no separator, so "010,020" becomes "010020".
  for (const std::string& item : platform::SplitCommaText(value)) joined += item;
  const std::string_view trimmed = platform::Trim(joined);
  // A value that leaves nothing, such as a lone comma, is returned as written and not as an empty
  // string.
  return trimmed.empty() ? std::string(value) : std::string(trimmed);
}

void CollectDrawingValue(DrawingDocument& doc, std::string_view name, std::string_view rawValue) {
  // Group elements open their record.
  const std::int32_t drawingNo = LatestDrawingNo(doc);
  if (name == "追加工種") {
    doc.tuikaKosyu.emplace_back();
  } else if (name == "サブフォルダ") {
    doc.subFolders.emplace_back();
  } else if (name == "図面情報") {
    // drawingNo was read before this record was added: with two drawings stored it is 2 and the
    // new one becomes 3. Read afterwards, it would be the new record's own unset number.
    doc.drawings.emplace_back().No = drawingNo + 1;
  } else if (name == "緯度経度") {
    // Points and layers take the number of the drawing opened last, so they must follow its group
    // element.
    doc.idoKeido.emplace_back().No = drawingNo;
  } else if (name == "平面直角座標") {
    doc.heiTyokuZahyo.emplace_back().No = drawingNo;
  } else if (name == "新規レイヤ") {
    doc.sinkiLayers.emplace_back().No = drawingNo;
  } else {
    CollectValue(doc, name, rawValue);
  }
}

}  // namespace varnel::drawing_photo
