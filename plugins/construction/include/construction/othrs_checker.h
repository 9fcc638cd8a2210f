#pragma once
// The other-documents checker: OTHRS\OTHRS.XML of a construction-works set (the other
// documents in the numbered sub-folders OTHRS\ORGnnn) and, after the last medium, the
// original files in their sub-folders on the media. FenraB adds the rules of the as-built
// sub-folders measured by total station and by RTK-GNSS.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "construction/traits.h"
#include "shared/folder_layout.h"
#include "shared/plugin_abi.h"

namespace varnel::runtime {
class CallContext;
}

namespace varnel::construction {

inline constexpr std::string_view kOthrsXml = "OTHRS\\OTHRS.XML";

inline constexpr int kOthrsSubFolderForm = 100;
inline constexpr int kOthrsSubFolderUndeclared = 110;
inline constexpr int kOthrsFileRepeated = 120;
inline constexpr int kOthrsFileMissing = 130;
inline constexpr int kOthrsSerialRepeated = 140;
inline constexpr int kOthrsSerialLeadingZero = 150;
inline constexpr int kOthrsFileNameOld = 160;  // the file-name rule without a naming edition
inline constexpr int kOthrsFileNameNew = 165;  // ... with one
inline constexpr int kOthrsSubFolderRepeated = 170;
inline constexpr int kTsEntryTitle = 180;
inline constexpr int kRtkEntryTitle = 185;
inline constexpr int kTsFileName = 190;
inline constexpr int kRtkFileName = 195;
inline constexpr int kTsGuideline = 200;
inline constexpr int kRtkGuideline = 205;

// The parse export; the status comes back in the call.
std::int32_t ParseOthrs(VarnelCall* call, const ConstructionTraits& traits);
// The existence export over OthrsOrgFile.BIN; the folder list of OTHRS in slot 0.
std::int32_t CheckOthrsFilesExist(VarnelCall* call, const ConstructionTraits& traits);

// FenraB's record of the sub-folders, for the rules of the as-built sub-folders.
struct FileInfoRecord {
  std::string OrgFileNameJP;  // オリジナルファイル日本語名
};
struct SiryoInfoRecord {
  std::string SiryouFileTitle;  // 資料名
  std::vector<FileInfoRecord> FileInfoRec;
  std::vector<std::string> Yobi;  // 予備, empty ones included
};
struct SubFolderRecord {
  std::string SubFolderNameJP;  // その他サブフォルダ日本語名
  std::vector<SiryoInfoRecord> SiryoInfoRec;
};

// The rules 180 to 205 over the tree, when the works began on 2021-04-01 or later
// (工期開始日 of the staged INDEX_C.XML); rows under the element index at the end of the walk.
void CheckOthrsSurveyFolders(runtime::CallContext& ctx, const std::vector<SubFolderRecord>& tree);

}  // namespace varnel::construction
