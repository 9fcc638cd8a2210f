// The page templates: every fixed text and heading fits its frame at its own type size,
// with room left at its sides, so that no caption is set smaller or touches a border.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../src/page_layouts.h"
#include "report/text_fit.h"

namespace varnel::report {
namespace {

std::vector<Page> Templates() {
  std::vector<Page> pages;
  for (const bool design : {false, true}) {
    pages.push_back(layouts::Cover("Frm1", design));
    pages.push_back(layouts::Overview("FrmIndex1", design));
    pages.push_back(layouts::Management("FrmSyukei1", design));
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

}  // namespace
}  // namespace varnel::report
