#pragma once
// A tiny construction medium for the run tests: the management file of the R0203 edition
// (medium 1 of 1) with its DTD, and optionally a plan file of the H2209 edition.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cp932.h"
#include "folders_under_test.h"

namespace varnel::mainwin::testing {

inline void WriteCp932(const std::filesystem::path& file, const std::string& utf8) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << platform::Utf8ToCp932(utf8);
}

inline void WriteConstructionMedium(const std::filesystem::path& media, bool withPlan) {
  namespace fs = std::filesystem;
  const fs::path dtdLib = varnel::DataFolderUnderTest() / "DtdLib";
  WriteCp932(media / "INDEX_C.XML",
             "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
             "<!DOCTYPE constdata SYSTEM \"INDE_C07.DTD\">\r\n"
             "<constdata DTD_version=\"07\">\r\n"
             "<基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数>"
             "<適用要領基準>土木202003-01</適用要領基準></基礎情報>\r\n"
             "<工事件名等><工期開始日>2020-06-01</工期開始日></工事件名等>\r\n"
             "</constdata>\r\n");
  fs::copy_file(dtdLib / "INDE_C07.DTD", media / "INDE_C07.DTD", fs::copy_options::overwrite_existing);
  if (!withPlan) return;
  fs::create_directories(media / "PLAN");
  fs::copy_file(varnel::DataFolderUnderTest() / "XML" / "PLANH2209.XML", media / "PLAN" / "PLAN.XML",
                fs::copy_options::overwrite_existing);
  fs::copy_file(dtdLib / "PLAN05.DTD", media / "PLAN" / "PLAN05.DTD", fs::copy_options::overwrite_existing);
}

}  // namespace varnel::mainwin::testing
