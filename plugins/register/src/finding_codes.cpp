/*
 * Groups the register checker's finding codes by edition: the first row names no edition, while
 * the later rows tie the undeclared-folder, design, photo and ORG999 codes to the editions in
 * their last string.
 */
#include "register/finding_codes.h"

#include "register/register_checker.h"

namespace varnel::registers {
namespace {

constexpr runtime::FileCodes kCodes[] = {
    // The codes by the names the checker raises them by.
    {kRegisterXml,
     {kSubFolderForm, kFileRepeated, kFileMissing, kSerialRepeated, kSerialLeadingZero, kFileNameOld, kFileNameNew,
      kSubFolderRepeated}},
    {kRegisterXml, {kSubFolderUndeclaredC}, "H2209/H3103/R0203"},
    {kRegisterXml, {kSubFolderUndeclaredD, kFacilityUndeclaredD}, "R0203/R0403"},
    {kRegisterXml, {kPrePicMissing, kPostPicMissing, kPrePicName, kPostPicName, kFacilityUndeclaredC, kOrg999NotZero},
     "R0203"},
};

}  // namespace

runtime::CodeTable FindingCodes() { return kCodes; }

}  // namespace varnel::registers
