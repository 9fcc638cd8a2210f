// The page templates: every fixed text and heading fits its frame at its own type size,
// with room left at its sides, so that no caption is set smaller or touches a border.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../src/page_layouts.h"
#include "report/text_fit.h"
#include "shared/deliverable_kinds.h"
#include "folders_under_test.h"

namespace varnel::report {
namespace {

std::filesystem::path MapImages() { return varnel::DataFolderUnderTest() / "map" / "images"; }

std::vector<Page> Templates() {
  std::vector<Page> pages;
  for (const bool design : {false, true}) {
    pages.push_back(layouts::Cover("Frm1", design));
    pages.push_back(layouts::Overview("FrmIndex1", design));
    pages.push_back(layouts::Management("FrmSyukei1", design, MapImages()));
    Page totals = layouts::Totals("FrmSyukei21", design);
    // The longest headings the builder writes into the count columns.
    for (int c = 1; c <= 6; ++c) totals.Set(FieldName("Head", c), "メディア番号" + std::to_string(10 + c) + "※");
    pages.push_back(totals);
  }
  for (int tab = 1; tab <= 6; ++tab) pages.push_back(layouts::Messages("Frm" + std::to_string(tab + 1) + "1", tab));
  for (const layouts::PresenceTable& table : layouts::PresenceTables()) {
    pages.push_back(layouts::Presence(std::string("Frm") + table.code + "1", table));
  }
  return pages;
}

TEST(PageTemplatesTest, EveryCaptionFitsItsFrameWithRoomAtItsSides) {
  for (const Page& page : Templates()) {
    for (const PageItem& item : page.items) {
      if (!item.visible || item.text.empty() || item.text.find('{') != std::string::npos) continue;
      const double width = item.rect.w - 2.0 * kCellPadX;
      if (item.multiLine) {
        const auto lines = BreakLines(item.text, width, item.pointSize);
        const double height = EmOf(item.pointSize) + LinePitch(item.pointSize) * static_cast<double>(lines.size() - 1);
        EXPECT_LE(height + 2 * kCellPadY, item.rect.h) << page.name << " " << item.text;
      } else {
        EXPECT_LE(TextWidth(item.text, item.pointSize), width) << page.name << " " << item.text;
        EXPECT_LE(EmOf(item.pointSize), item.rect.h) << page.name << " " << item.text;
      }
    }
  }
}

// The printed legend is the map's: each line shows the picture the location map draws for
// what the line names, from the map's own image folder.
TEST(PageTemplatesTest, TheMapLegendShowsTheMapsOwnPictures) {
  const auto names = [](const std::string& text, const char* part) { return text.find(part) != std::string::npos; };
  for (const layouts::LegendLine& l : layouts::MapLegend()) {
    const std::string image = l.image, text = l.text;
    std::string expected;
    if (names(text, "都道府県")) expected = "legend_municipality.png";
    if (names(text, "（正）")) expected = "legend_area_ok.png";
    if (names(text, "（誤）")) expected = "legend_area_ng.png";
    const std::string side = names(text, "範囲内") ? "_in.png" : "_out.png";
    if (names(text, "施設")) expected = "facility" + side;
    if (names(text, "ボーリング")) expected = "boring" + side;
    EXPECT_EQ(image, expected) << text;
    EXPECT_TRUE(std::filesystem::is_regular_file(MapImages() / image)) << image;
  }
  const Page page = layouts::Management("FrmSyukeiC1", false, MapImages());
  std::vector<std::string> shown;
  for (const PageItem& item : page.items) {
    if (!item.imageFile.empty()) shown.push_back(std::filesystem::path(item.imageFile).filename().string());
  }
  ASSERT_EQ(shown.size(), layouts::MapLegend().size());
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], layouts::MapLegend()[i].image);
  // Without the pictures the samples are drawn in the map's colours.
  const Page bare = layouts::Management("FrmSyukeiC1", false, {});
  int samples = 0;
  for (const PageItem& item : bare.items) samples += item.fill == 0xEF6C00 || (item.border && item.color == 0x2E7D32);
  EXPECT_EQ(samples, 2);
}

// The rows of the management and file-count pages are the deliverable kinds' files and
// folders in the main program's order (the snapshot's values follow that order), each
// caption naming its own file or folder.
TEST(PageTemplatesTest, EveryRowCaptionNamesTheFileOrFolderOfItsRow) {
  const auto endsWith = [](const std::string& caption, const std::string& tail) {
    return caption.size() >= tail.size() && caption.compare(caption.size() - tail.size(), tail.size(), tail) == 0;
  };
  for (const bool design : {false, true}) {
    SCOPED_TRACE(design ? "D" : "C");
    const shared::JobKind job = design ? shared::JobKind::Design : shared::JobKind::Construction;
    std::vector<std::string> files, folders;
    for (const shared::DeliverableKind* kind : shared::KindsOf(job)) {
      for (const shared::ListedFile& file : kind->listed) files.push_back("(" + std::string(file.xmlPath) + ")");
      for (const shared::CountedFolder& folder : kind->counted) {
        std::string name(folder.path.substr(0, folder.path.size() - 1));
        std::replace(name.begin(), name.end(), '\\', '/');
        folders.push_back("(" + name + ")");
      }
    }
    const auto& management = layouts::ManagementCaptions(design);
    ASSERT_EQ(management.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_TRUE(endsWith(management[i], files[i])) << management[i];
    const auto& counts = layouts::TotalsCaptions(design);
    ASSERT_EQ(counts.size(), folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i) EXPECT_TRUE(endsWith(counts[i], folders[i])) << counts[i];
  }
}

}  // namespace
}  // namespace varnel::report
