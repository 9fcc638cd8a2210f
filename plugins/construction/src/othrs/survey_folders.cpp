// FenraB's rules of the sub-folders that hold as-built data measured by total station or
// by RTK-GNSS: the titles of their entries, the names of their files and the guideline
// their spare values must name. They apply to works begun on 2021-04-01 or later.
#include <algorithm>
#include <span>

#include "construction/othrs_checker.h"
#include "platform/cp932.h"
#include "runtime/call_context.h"
#include "runtime/raw_scan.h"
#include "runtime/value_rules.h"
#include "shared/folder_layout.h"

namespace varnel::construction {
namespace {

constexpr std::string_view kTsGuidelines[] = {
    "TSを用いた出来形管理要領（土工編）（案）令和2年3月",
    "TSを用いた出来形管理要領（舗装工事編）（案）令和2年3月",
    "TS等光波方式を用いた出来形管理要領（舗装工事編）（案）平成31年4月",
    "TS等光波方式を用いた出来形管理要領（護岸工編）（案）平成31年4月",
    "TSを用いた出来形管理要領（土工編）（案）令和3年3月",
    "3次元計測技術を用いた出来形管理要領（案）令和3年3月",
    "3次元計測技術を用いた出来形管理要領（案）令和4年3月",
    "3次元計測技術を用いた出来形管理要領（案）令和5年3月",
    "3次元計測技術を用いた出来形管理要領（案）令和6年3月",
    "3次元計測技術を用いた出来形管理要領（案）令和7年3月",
};
constexpr std::string_view kRtkGuidelines[] = {"RTK-GNSSを用いた出来形管理要領（土工編）（案）平成30年3月"};

// What one kind of as-built sub-folder requires.
struct AsBuiltRule {
  std::string_view subFolder;    // その他サブフォルダ日本語名
  std::string_view entryTitle;   // 資料名 of every entry
  std::string_view filePrefix;   // オリジナルファイル日本語名: prefix + two of 0-9, A-Z
  std::size_t fileLength;        // characters of the whole name
  std::span<const std::string_view> guidelines;  // one of them among the 予備 values
  int titleCode, fileCode, guidelineCode;
};

constexpr AsBuiltRule kAsBuiltRules[] = {
    {"TS出来形管理", "TS出来形管理資料", "TS施工管理データ", 11, kTsGuidelines, kTsEntryTitle, kTsFileName, kTsGuideline},
    {"RTK-GNSS出来形管理", "RTK-GNSS出来形管理資料", "RTK-GNSS施工管理データ", 17, kRtkGuidelines, kRtkEntryTitle,
     kRtkFileName, kRtkGuideline},
};

bool IsAsBuiltFileName(const AsBuiltRule& rule, std::string_view name) {
  if (!name.starts_with(rule.filePrefix) || platform::Utf16Length(name) != rule.fileLength) return false;
  // The prefix leaves exactly two characters; both must be half-width.
  const std::string_view tail = name.substr(rule.filePrefix.size());
  return tail.size() == 2 && runtime::IsUpperAlnum(tail);
}

}  // namespace

void CheckOthrsSurveyFolders(runtime::CallContext& ctx, const std::vector<SubFolderRecord>& tree) {
  std::string start = runtime::ReadRawElementValue("工期開始日", ctx.WorkPath(shared::work::StagedName("INDEX_C.XML")));
  std::erase(start, '-');
  if (start < "20210401") return;  // an empty or missing date too
  const auto row = [&](std::string_view name, std::string_view data, int code) {
    ctx.AppendAtElement({.name = name, .data = data, .err = code});
  };
  for (const SubFolderRecord& folder : tree) {
    const auto rule = std::find_if(std::begin(kAsBuiltRules), std::end(kAsBuiltRules),
                                   [&](const AsBuiltRule& r) { return r.subFolder == folder.SubFolderNameJP; });
    if (rule == std::end(kAsBuiltRules)) continue;
    for (const SiryoInfoRecord& entry : folder.SiryoInfoRec) {
      if (entry.SiryouFileTitle != rule->entryTitle) {
        row("資料名", entry.SiryouFileTitle, rule->titleCode);
        continue;  // its files and spare values are not looked at
      }
      for (const FileInfoRecord& file : entry.FileInfoRec)
        if (!IsAsBuiltFileName(*rule, file.OrgFileNameJP)) row("オリジナルファイル日本語名", file.OrgFileNameJP, rule->fileCode);
      const bool named = std::any_of(entry.Yobi.begin(), entry.Yobi.end(), [&](const std::string& v) {
        return std::find(rule->guidelines.begin(), rule->guidelines.end(), v) != rule->guidelines.end();
      });
      if (!entry.Yobi.empty() && !named) row("予備", "", rule->guidelineCode);
    }
  }
}

}  // namespace varnel::construction
