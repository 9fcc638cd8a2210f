/*
 * Sorts the name and value pairs of the walk into the groups that the whole-file checks read
 * later. CollectIndexValues offers each pair to the collectors the options switch on; a group's
 * own element opens a new entry, and the values after it go to the last entry opened. The pairs
 * must therefore come in document order. The two tag functions look up the edition row of the
 * saved tag and answer from its flags and texts.
 */
#include "index_common/gathered.h"

#include "shared/edition.h"

namespace varnel::indexfile {
namespace {

// Null when no tag is saved yet; both callers test for null and then answer false.
const shared::EditionRow* TagRow(const IndexGathered& g, std::string_view kind) {
  const std::string& tag = g.saved.editionTag;
  return tag.empty() ? nullptr : shared::Editions().FindIndex(kind, tag);
}

runtime::Facility* LastFacility(IndexGathered& g) {
  return g.saved.facilities.empty() ? nullptr : &g.saved.facilities.back();
}

void CollectFacility(IndexGathered& g, std::string_view name, std::string_view value) {
  auto& facilities = g.saved.facilities;
  // Taken before a new group is added, hence the + 1 for its number. The parts that follow already
  // count the open group: the first facility gets No 1, and its 緯度経度 then sees a count of 1 and
  // gets No 1 as well.
  const auto count = static_cast<std::int32_t>(facilities.size());
  if (name == "施設情報") {
    runtime::Facility f;
    f.info.No = count + 1;
    facilities.push_back(std::move(f));
    return;
  }
  // Points into the vector, so it holds only until the next facility is added; it is fetched anew
  // for each value.
  runtime::Facility* f = LastFacility(g);
  if (!f) return;
  const std::string v(value);
  if (name == "施設コード") f->info.FaciCode = v;
  else if (name == "施設名称") f->info.FaciName = v;
  else if (name == "測地系") f->info.Sokutikei = v;
  else if (name == "緯度経度") f->idoKeido.No = count;
  else if (name == "平面直角座標") f->heiTyokuZahyo.No = count;
  else if (name == "施設情報緯度") f->idoKeido.Ido = v;
  else if (name == "施設情報経度") f->idoKeido.Keido = v;
  else if (name == "施設情報平面直角座標系番号") f->heiTyokuZahyo.KeiNo = v;
  else if (name == "施設情報平面直角座標X座標") f->heiTyokuZahyo.XZahyo = v;
  else if (name == "施設情報平面直角座標Y座標") f->heiTyokuZahyo.YZahyo = v;
}

void CollectAddress(IndexGathered& g, std::string_view name, std::string_view value) {
  auto& addresses = g.saved.addresses;
  if (name == "住所情報") {
    runtime::TAddress a;
    a.No = static_cast<std::int32_t>(addresses.size()) + 1;
    addresses.push_back(std::move(a));
  } else if (name == "住所コード" && !addresses.empty()) {
    // Codes and names are appended, not replaced, since one group may hold several of each.
    // RunAddressChecks goes through all codes of a group and needs one match among them.
    addresses.back().Code.emplace_back(value);
  } else if (name == "住所" && !addresses.empty()) {
    addresses.back().Names.push_back({0, std::string(value), false});
  }
}

void CollectRegister(IndexGathered& g, std::string_view name, std::string_view value) {
  if (name == "台帳オリジナルファイルフォルダ情報") {
    g.registers.push_back({static_cast<std::int32_t>(g.registers.size()) + 1, {}, {}});
  } else if (name == "台帳オリジナルファイルフォルダ名" && !g.registers.empty()) {
    // A repeated element overwrites the earlier value, unlike the address codes and names, which
    // pile up.
    g.registers.back().FolName = value;
  } else if (name == "台帳オリジナルファイルフォルダ日本語名" && !g.registers.empty()) {
    g.registers.back().FolJpnName = value;
  }
}

// These values belong to no group, so there is nothing to open first and the last value of each
// element stands.
void CollectModel(IndexGathered& g, std::string_view name, std::string_view value) {
  if (name == "CORVフォルダ名") g.model.corvFolder = value;
  else if (name == "BIMCIMフォルダ名") g.model.bimcimFolder = value;
  else if (name == "CORV対象") g.model.corvTarget = value;
  else if (name == "BIMCIM対象") g.model.bimcimTarget = value;
}

}  // namespace

void CollectIndexValues(IndexGathered& g, const GatherOptions& options, std::string_view name, std::string_view value) {
  // Only the east and south edges are stored here. West and north, which CheckBoundaryValue
  // compares against, are not set by this function.
  if (name == "東側境界座標経度") g.saved.east = value;
  else if (name == "南側境界座標緯度") g.saved.south = value;
  CollectAddress(g, name, value);
  if (options.facilities) CollectFacility(g, name, value);
  if (options.registers) CollectRegister(g, name, value);
  if (options.modelFolders) CollectModel(g, name, value);
}

bool TagFlag(const IndexGathered& g, std::string_view kind, shared::Feature flag) {
  const shared::EditionRow* tag = TagRow(g, kind);
  return tag != nullptr && tag->Flag(flag);
}

bool TagReadsNewerCodeLists(const IndexGathered& g, std::string_view kind, std::string_view pluginEdition) {
  const shared::EditionRow* tag = TagRow(g, kind);
  // An empty text stands for both no row and a row without a starting edition, and either way the
  // answer is false.
  const std::string_view from = tag != nullptr ? tag->Text(shared::Feature::CodeListsFrom) : std::string_view();
  return !from.empty() && shared::EditionFrom(pluginEdition, from);
}

}  // namespace varnel::indexfile
