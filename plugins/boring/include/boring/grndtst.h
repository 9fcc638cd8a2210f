#pragma once
// BORING\TEST\GRNDTST.XML, the ground tests of a job by site: the value rules, the test
// codes against the test code list, each site against its boring in BedFile.BIN, and
// the six work files the existence check, the soil-test list check and the data sheet
// check read; after the last medium the existence of every named folder and file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "boring/traits.h"
#include "shared/plugin_abi.h"

namespace varnel::boring {

std::int32_t ParseGrndtst(VarnelCall* call, const BoringTraits& traits);
std::int32_t CheckGrndtstFilesExist(VarnelCall* call, const BoringTraits& traits);

// One row of 試験コード一覧<edition>.CSV.
struct TestCode {
  std::string code;      // SikenCode
  std::string kikakuNo;  // 規格番号
  std::string kijyunNo;  // 基準番号
  std::string dtdName;   // the data sheet DTD of the code
};
// The list of the edition, from the CheckFile folder beside the host; throws with the
// reason when it cannot be read (the call then fails).
std::vector<TestCode> LoadTestCodeList(const std::filesystem::path& checkFileFolder, std::string_view edition);

// BRG or SIT with 0001 to 9999 ("BRG0001", "SIT0012"), or BRG with 4 digits and "A".
bool IsSiteFolderName(std::string_view name);
// "TS" + 3 digits + 3 digits not "000", then the extension given (".PDF", ".XML").
bool IsDataSheetName(std::string_view name, std::string_view extension);
// "S" + 3 digits not "000" + 3 digits not "000" + "1"-"9"/"A"-"Z" + ".JPG".
bool IsSamplePhotoName(std::string_view name);
// STB, STA or STS + 0001 to 9999 + the extension given.
bool IsSoilListName(std::string_view name, std::string_view extension);

}  // namespace varnel::boring
