#pragma once
// The items of a job's overview as the overview pages and the visual-check window list
// them, their values in the staging management file, and the visual-check flags.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "shared/edition.h"

namespace varnel::report {

struct OverviewItemSpec {
  const char* pageLabel;   // caption of the overview page's row
  const char* checkLabel;  // caption of the visual-check window's row
  const char* element;     // element read; "名" / "コード" after the contractor word when contractor
  int multi;               // index into the multi-valued elements, -1 for a single element
  bool contractor;
};

// 26 items of construction works, 23 of design work, in template order.
std::span<const OverviewItemSpec> OverviewItems(bool design);
// Construction 工種, 工法型式, 住所コード, 住所; design 住所コード, 住所, 業務分野コード, 業務キーワード.
std::vector<std::string> MultiValuedElements(bool design);

// The word of the contractor elements of the construction edition whose DTD it is
// ("請負者" for INDE_C04.DTD, "受注者" for the later ones), else empty.
std::string ContractorWordOf(const std::string& dtdName);
// Edition of INDEX_<kind>.XML: VersionKanri.BIN of the work folder refined by its 適用要領基準.
shared::Edition IndexEdition(const std::filesystem::path& workFolder, bool design);
// The item the edition leaves out ("工事担当課" before R0403, "業務担当課" before R0503), or -1.
int SwitchedOffItem(bool design, const shared::Edition& edition);

struct OverviewValues {
  std::vector<std::string> values;  // one per item, in template order
  bool multiFailed = false;         // the multi-valued elements could not be read
};
// Values of every item from the staging copy (empty for what is missing).
OverviewValues ReadOverviewValues(bool design, const std::filesystem::path& indexFile,
                                  const std::string& contractorWord);

// The flags in item order: the item the edition leaves out counts as confirmed, every
// other takes the next tick of the window's rows.
std::vector<bool> VisualCheckFlags(bool design, int switchedOff, const std::vector<bool>& ticks);
// Why a visual-check request is refused, or empty.
std::string VisualCheckRefusal(const std::string& staffName, const std::vector<bool>& flags);

}  // namespace varnel::report
