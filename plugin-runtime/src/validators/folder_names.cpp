/*
 * Compares folder names from the index with their fixed spelling. The match is exact, so lower
 * case or a trailing separator fails, and nested names are written with "/".
 */
#include "runtime/index_validators.h"
#include "runtime/value_rules.h"

namespace varnel::runtime {

bool IsReportFolderName(std::string_view value) { return value == "REPORT"; }
bool IsReportOrgFolderName(std::string_view value) { return value == "REPORT/ORG"; }
bool IsDrawingFolderName(std::string_view value) { return value == "DRAWING"; }
bool IsPhotoFolderName(std::string_view value) { return value == "PHOTO"; }
bool IsSurveyFolderName(std::string_view value) { return value == "SURVEY"; }
bool IsBoringFolderName(std::string_view value) { return value == "BORING"; }
bool IsRegisterFolderName(std::string_view value) { return value == "REGISTER"; }

bool IsRegisterOrgFolderName(std::string_view value) {
  // 15 characters; a non-ASCII byte can only make the comparison or the digit test fail.
  constexpr std::string_view kPrefix = "REGISTER/ORG";
  // The size test leaves exactly three characters after the prefix: "REGISTER/ORG001" passes,
  // while "REGISTER/ORG000" is refused because IsSerialDigits3 turns down "000".
  return value.size() == kPrefix.size() + 3 && value.substr(0, kPrefix.size()) == kPrefix &&
         IsSerialDigits3(value.substr(kPrefix.size()));
}

}  // namespace varnel::runtime
