#pragma once
// What a drawing management file (DRAWING, DRAWINGS, DRAWINGF) holds, gathered in one pass
// before anything is judged: its rules look at values that come later in the document
// (the added 工種 codes and sub-folders, the raster files and reference points of a drawing).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/index_validators.h"

namespace varnel::drawing_photo {

// 共通情報.
struct TKyotuJyoho {
  std::string TekiyoKijyun;              // 適用要領基準
  std::vector<std::string> TaisyoKosyu;  // 対象工種-数値 before the first drawing
  std::vector<std::string> MekerTag;     // ソフトメーカ用TAG
};

// 追加工種.
struct TTuikaKosyu {
  std::string Suti;   // 追加対象工種-数値
  std::string Gaiyo;  // 追加対象工種-概要
};

// サブフォルダ.
struct TSubFolder {
  std::string Name;   // 追加サブフォルダ名称
  std::string Gaiyo;  // 追加サブフォルダ名称の概要
};

// 図面情報, numbered from 1 in document order.
struct TZumenJyoho {
  std::int32_t No = 0;
  std::string ZuName;      // 図面名
  std::string ZuFName;     // 図面ファイル名
  std::string Sakusei;     // 作成者名
  std::string Soft;        // 図面ファイル作成ソフトウェア名
  std::string Syukusyaku;  // 縮尺
  std::string ZuNo;        // 図面番号
  std::string Kosyu;       // 対象工種-数値 of the drawing
  std::string SXFVer;      // SXFのバージョン
  std::string SAFFName;    // SAFファイル名
  std::string RasterFileSu;                 // ラスタファイル数
  std::vector<std::string> RasterFileName;  // ラスタファイル名
  std::string TuikaZuSyuRya;  // 追加図面種類-略語
  std::string TuikaZuSyuGai;  // 追加図面種類-概要
  std::string SubFolder;      // 格納サブフォルダ
  std::string Sokutikei;      // 測地系
  std::string HattyuSetumei;  // 発注者説明文
  std::string JyutyuSetumei;  // 受注者説明文
  std::vector<std::string> Yobi;  // 予備
};

// 新規レイヤ, with the number of the drawing it stands in.
struct TSinkiLayer {
  std::int32_t No = 0;
  std::string Ryakugo;  // 新規レイヤ-略語
  std::string Gaiyo;    // 新規レイヤ-概要
};

using runtime::THeiTyokuZahyo;  // 平面直角座標, with the number of its drawing
using runtime::TIdoKeido;       // 緯度経度, with the number of its drawing

struct DrawingDocument {
  TKyotuJyoho kyotu;
  std::vector<TTuikaKosyu> tuikaKosyu;
  std::vector<TSubFolder> subFolders;
  std::vector<TZumenJyoho> drawings;
  std::vector<TIdoKeido> idoKeido;
  std::vector<THeiTyokuZahyo> heiTyokuZahyo;
  std::vector<TSinkiLayer> sinkiLayers;

  // Whether the reference-point groups of drawing No hold any value.
  bool HasReferencePointValue(std::int32_t drawingNo) const;
  bool HasReferencePointRecords(std::int32_t drawingNo) const;
};

// Stores one element of the walk: a group element opens its record, a value element
// fills the latest record of its group (or appends to its list). A value outside its
// group (which the DTD does not let through) is dropped.
void CollectDrawingValue(DrawingDocument& doc, std::string_view name, std::string_view value);

// A comma-list value (対象工種-数値, 追加図面種類-略語, 格納サブフォルダ, 新規レイヤ-略語): its items
// joined with nothing between them and trimmed; the value as it came when nothing is left.
std::string NormaliseCommaListValue(std::string_view value);

}  // namespace varnel::drawing_photo
