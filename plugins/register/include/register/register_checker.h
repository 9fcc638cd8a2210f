#pragma once
// The register checker: REGISTER\REGISTER.XML of a construction set (FenraB, FenraC,
// FenraD) or a design set (MaltoC, MaltoD) — the ledger sub-folders REGISTER\ORGnnn, the
// documents in them and, from the construction edition R0203 on, the photos before and
// after the works — and, after the last medium, the listed files on the media. The plug-ins
// differ only in the traits below.
#include <cstdint>
#include <span>
#include <string_view>

#include "frame/checker_exports.h"
#include "runtime/edition.h"
#include "shared/plugin_abi.h"

namespace varnel::registers {

inline constexpr std::string_view kRegisterXml = "REGISTER\\REGISTER.XML";

inline constexpr int kSubFolderForm = 100;
inline constexpr int kSubFolderUndeclaredC = 110;  // construction
inline constexpr int kSubFolderUndeclaredD = 111;  // design
inline constexpr int kFileRepeated = 120;
inline constexpr int kFileMissing = 130;
inline constexpr int kPrePicMissing = 131;
inline constexpr int kPostPicMissing = 132;
inline constexpr int kSerialRepeated = 140;
inline constexpr int kSerialLeadingZero = 150;
inline constexpr int kFileNameOld = 160;  // the file-name rule outside the new-rule editions
inline constexpr int kFileNameNew = 165;  // ... inside them
inline constexpr int kSubFolderRepeated = 170;
inline constexpr int kPrePicName = 171;
inline constexpr int kPostPicName = 172;
inline constexpr int kFacilityUndeclaredC = 173;  // construction, outside ORG999
inline constexpr int kFacilityUndeclaredD = 174;  // design
inline constexpr int kOrg999NotZero = 175;

struct RegisterTraits {
  std::string_view plugin;         // "FenraD"
  std::string_view pluginEdition;  // "R0203": the editions' register-names-by and register-new-rule-by name it
  runtime::RuntimePolicy policy;
  std::string_view indexFile;  // the management file whose 適用要領基準 gives the naming edition
  std::string_view dtdCategory;  // rows of XMLKanriList.CSV of this kind only ("C": FenraD)
  bool design = false;           // the design walk (names and values through CP932), 111 and 174
  bool photosAndOrg999 = false;  // FenraD: the photo files and the sub-folder ORG999 of "0" values
};

// The values are the plug-in families' own (construction/traits.h, design/traits.h).

// MSXMLParsingRegister: the status comes back in the call.
std::int32_t ParseRegister(VarnelCall* call, const RegisterTraits& traits);
// FileExistsCheckRegister: the folder list of REGISTER (paths below it) in slot 0.
std::int32_t CheckRegisterFilesExist(VarnelCall* call, const RegisterTraits& traits);

}  // namespace varnel::registers
