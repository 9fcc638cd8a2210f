/*
 * Defines the rows of the job overview for construction and design jobs and reads their values
 * from the index XML. The row order of the two item tables is the common key: values, the
 * switched-off position and the check flags are all matched to rows by index. SwitchedOffItem
 * takes an edition such as IndexEdition finds, ReadOverviewValues needs the word that
 * ContractorWordOf looks up, and VisualCheckRefusal judges flags of the kind VisualCheckFlags
 * builds.
 */
#include "report/overview_items.h"

#include "report/xml_text.h"
#include "shared/edition.h"
#include "shared/edition_registry.h"
#include "shared/edition_thresholds.h"
#include "shared/folder_layout.h"
#include "shared/record_layouts.h"

namespace varnel::report {

namespace {

// The third string is the element to read, and the number after it is its position in
// MultiValuedElements, or -1 for a single value. Where the last flag is true, the name is only an
// ending that the contractor word completes. Inserting a row shifts the position SwitchedOffItem
// must return.
constexpr OverviewItemSpec kItemsC[] = {
    {"メディア総枚数", "メディア総枚数", "メディア総枚数", -1, false},
    {"発注年度", "発注年度", "発注年度", -1, false},
    {"工事番号", "工事番号", "工事番号", -1, false},
    {"工事名称", "工事名称", "工事名称", -1, false},
    {"工事実績システム登録番号", "工事実績システム登録番号", "工事実績システム登録番号", -1, false},
    {"工事分野", "工事分野", "工事分野", -1, false},
    {"工事業種", "工事業種", "工事業種", -1, false},
    {"工種", "工種", "工種", 0, false},
    {"工法型式", "工法型式", "工法型式", 1, false},
    {"住所コード", "住所コード", "住所コード", 2, false},
    {"住所", "住所", "住所", 3, false},
    {"工期開始日", "工期開始日", "工期開始日", -1, false},
    {"工期終了日", "工期終了日", "工期終了日", -1, false},
    {"工事内容", "工事内容", "工事内容", -1, false},
    {"測地系", "測地系", "測地系", -1, false},
    {"西側境界座標経度", "西側境界座標経度", "西側境界座標経度", -1, false},
    {"東側境界座標経度", "東側境界座標経度", "東側境界座標経度", -1, false},
    {"北側境界座標緯度", "北側境界座標緯度", "北側境界座標緯度", -1, false},
    {"南側境界座標緯度", "南側境界座標緯度", "南側境界座標緯度", -1, false},
    {"発注者 － 大分類", "発注者-大分類", "発注者-大分類", -1, false},
    {"発注者 － 中分類", "発注者-中分類", "発注者-中分類", -1, false},
    {"発注者 － 小分類", "発注者-小分類", "発注者-小分類", -1, false},
    {"発注者コード", "発注者コード", "発注者コード", -1, false},
    {"工事担当課", "工事担当課", "工事担当課", -1, false},
    {"受注者名(請負者名)", "受注者名(請負者名)", "名", -1, true},
    {"受注者コード(請負者コード)", "受注者コード(請負者コード)", "コード", -1, true},
};

constexpr OverviewItemSpec kItemsD[] = {
    {"メディア総枚数", "メディア総枚数", "メディア総枚数", -1, false},
    {"業務実績システムバージョン番号", "業務実績システムバージョン番号", "業務実績システムバージョン番号", -1, false},
    {"業務実績システム登録番号", "業務実績システム登録番号", "業務実績システム登録番号", -1, false},
    {"設計書コード", "設計書コード", "設計書コード", -1, false},
    {"業務名称", "業務名称", "業務名称", -1, false},
    {"住所コード", "住所コード", "住所コード", 0, false},
    {"住所", "住所", "住所", 1, false},
    {"履行期間-着手", "履行期間-着手", "履行期間-着手", -1, false},
    {"履行期間-完了", "履行期間-完了", "履行期間-完了", -1, false},
    {"測地系", "測地系", "測地系", -1, false},
    {"西側境界座標経度", "西側境界座標経度", "西側境界座標経度", -1, false},
    {"東側境界座標経度", "東側境界座標経度", "東側境界座標経度", -1, false},
    {"北側境界座標緯度", "北側境界座標緯度", "北側境界座標緯度", -1, false},
    {"南側境界座標緯度", "南側境界座標緯度", "南側境界座標緯度", -1, false},
    {"発注者機関コード", "発注者機関コード", "発注者機関コード", -1, false},
    {"発注者機関事務所名", "発注者機関事務所名", "発注者機関事務所名", -1, false},
    {"業務担当課", "業務担当課", "業務担当課", -1, false},
    {"受注者名", "受注者名", "受注者名", -1, false},
    {"受注者コード", "受注者コード", "受注者コード", -1, false},
    {"主な業務の内容", "主な業務の内容", "主な業務の内容", -1, false},
    {"業務分野コード", "業務分野コード", "業務分野コード", 2, false},
    {"業務キーワード", "業務キーワード", "業務キーワード", 3, false},
    {"業務概要", "業務概要", "業務概要", -1, false},
};

}  // namespace

std::span<const OverviewItemSpec> OverviewItems(bool design) {
  if (design) return kItemsD;
  return kItemsC;
}

// The order is tied to the numbers in the item tables: for design, 住所 stands at 1 here and its row
// carries 1.
std::vector<std::string> MultiValuedElements(bool design) {
  if (design) return {"住所コード", "住所", "業務分野コード", "業務キーワード"};
  return {"工種", "工法型式", "住所コード", "住所"};
}

// An unknown DTD name gives an empty word, and ReadOverviewValues then leaves the contractor rows
// empty instead of looking up a bare ending.
std::string ContractorWordOf(const std::string& dtdName) {
  const shared::EditionRow* row = shared::Editions().FindIndexByDtd("C", dtdName);
  return row != nullptr ? std::string(row->Text(shared::Feature::ContractorWord)) : std::string();
}

// The first version record for the index file supplies a starting edition; without one the default
// edition's code is passed on. What gets parsed in the end is the answer of
// GetEditionFromStandardElement, not the record itself.
shared::Edition IndexEdition(const std::filesystem::path& workFolder, bool design) {
  const std::string xml = design ? "INDEX_D.XML" : "INDEX_C.XML";
  shared::Edition edition;
  const auto records = shared::ReadRecordFile<shared::VersionKanriRecord>(workFolder / shared::work::kVersionKanri);
  if (records) {
    for (const auto& r : *records) {
      if (r.xmlPath == xml) {
        edition = r.edition;
        break;
      }
    }
  }
  return shared::Edition::Parse(GetEditionFromStandardElement(workFolder, xml, edition.Code()));
}

// The numbers are zero-based rows: 16 is 業務担当課 in the design table and 23 is 工事担当課 in the
// construction table. -1 matches no row.
int SwitchedOffItem(bool design, const shared::Edition& edition) {
  if (design) return shared::editions::KeepsDesignOverviewItem(edition) ? 16 : -1;
  return shared::editions::KeepsConstructionOverviewItem(edition) ? 23 : -1;
}

OverviewValues ReadOverviewValues(bool design, const std::filesystem::path& indexFile,
                                  const std::string& contractorWord) {
  OverviewValues out;
  const auto multi = ReadXmlElementTexts(MultiValuedElements(design), indexFile);
  out.multiFailed = !multi.has_value();
  for (const OverviewItemSpec& item : OverviewItems(design)) {
    if (item.multi >= 0) {
      // If the joint read failed, the row still gets an empty entry, so that the values stay in
      // step with the items.
      out.values.push_back(multi ? (*multi)[static_cast<std::size_t>(item.multi)] : std::string());
    } else if (item.contractor) {
      out.values.push_back(contractorWord.empty() ? std::string()
                                                  : ReadXmlElementText(contractorWord + item.element, indexFile));
    } else {
      out.values.push_back(ReadXmlElementText(item.element, indexFile));
    }
  }
  return out;
}

// The ticks hold no entry for the switched-off row, which is set to true here. With row 16 off,
// row 15 takes ticks[15] and row 17 takes ticks[16]; missing ticks count as unticked. There is one
// flag per item because PutIndexStrings advances its counter over the switched-off row too.
std::vector<bool> VisualCheckFlags(bool design, int switchedOff, const std::vector<bool>& ticks) {
  std::vector<bool> flags;
  std::size_t next = 0;
  for (std::size_t i = 0; i < OverviewItems(design).size(); ++i) {
    if (static_cast<int>(i) == switchedOff) {
      flags.push_back(true);
    } else {
      flags.push_back(next < ticks.size() && ticks[next]);
      ++next;
    }
  }
  return flags;
}

std::string VisualCheckRefusal(const std::string& staffName, const std::vector<bool>& flags) {
  if (staffName.empty()) return "担当者が入力されていません。";
  for (bool f : flags) {
    if (!f) return "受注者チェック欄がチェックされていない箇所があります。";
  }
  return {};
}

}  // namespace varnel::report
