// The code lists shipped for the INDEX_C and INDEX_D rules: the ones that hold only the values
// seen in real files carry the partial mark, so that a code they lack is a notice; the complete
// ones carry none, so that a code they lack stays an error. A list added to the data must be
// put on one side or the other here.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "index_common/check_files.h"
#include "folders_under_test.h"

namespace varnel::construction {
namespace {

namespace fs = std::filesystem;

const std::set<std::string> kPartial = {
    "工事分野CO50",      "工事分野CO60",      "工事種類CO50",          "工事種類CO60",          "工種CO50",
    "工種CO60",          "工法CO50",          "工法CO60",              "発注者コードCO50",      "発注者コードCO60",
    "発注者コードH2803", "発注者コードTE40",  "発注者コードTE50",      "業務分野コードH2803",   "業務分野コードTE40",
    "業務キーワードH2803", "業務キーワードTE40", "水系路線等コード1TE40", "水系路線等コード2TE40",
};
const std::set<std::string> kComplete = {
    "施工場所コードH2803", "施工場所コードTE40", "施工場所コードCO50", "施工場所コードJISX0401", "施設コードH3103",
};

TEST(ShippedCodeLists, PartialListsCarryTheMarkAndCompleteOnesNone) {
  const fs::path folder = varnel::DataFolderUnderTest() / "CheckFile";
  std::set<std::string> seen;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::u8string file = entry.path().filename().u8string();
    const std::string name(file.begin(), file.end());
    if (!name.starts_with("DATA_") || !name.ends_with(".CSV")) continue;
    const std::string list = name.substr(5, name.size() - 9);
    SCOPED_TRACE(list);
    seen.insert(list);
    ASSERT_TRUE(kPartial.contains(list) || kComplete.contains(list)) << "a list neither partial nor complete";
    const auto codes = indexfile::ReadCodeList(folder, list);
    ASSERT_TRUE(codes.has_value());
    EXPECT_EQ(codes->partial, kPartial.contains(list));
    EXPECT_EQ(codes->text.find("#VARNEL"), std::string::npos) << "the mark elsewhere than on the last line";
  }
  EXPECT_EQ(seen.size(), kPartial.size() + kComplete.size());
}

}  // namespace
}  // namespace varnel::construction
