// The page limit and its notice from the main program's folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_settings.h"
#include "temp_folder.h"

namespace varnel::report {
namespace {

// Each case writes Kankyo.ini and CheckFile/ErrMsg.CSV into a temp folder of its own, reads the
// settings back and compares the limit, the notice and how many messages the callback received. A
// value that is no number (MAX=abc) must give 50 and one message, while an ini without the
// LIMITPAGE section must give 0 and stay silent.
TEST(ReportSettingsTest, PageLimitAndNoticeFromTheMainProgramsFolder) {
  const struct {
    const char* ini;
    const char* table;
    int limit;
    // The two text cells of the table's row joined by CR LF, or empty when the table has no such
    // row.
    std::string notice;
    std::size_t messages;
  } kCases[] = {
      {"[LIMITPAGE]\r\nMAX=120\r\n", "a,b,c,d\r\n,,0,上限を超えました。,ファイル出力をご利用ください。,\r\n[EOF]\r\n", 120,
       "上限を超えました。\r\nファイル出力をご利用ください。", 0},
      {"[LIMITPAGE]\r\nMAX=abc\r\n", "a,b,c,d\r\n[EOF]\r\n", 50, "", 1},
      {"[OTHER]\r\nX=1\r\n", "a,b,c,d\r\n[EOF]\r\n", 0, "", 0},
  };
  for (const auto& c : kCases) {
    testing::TempFolder dir;
    dir.Write("Kankyo.ini", c.ini);
    dir.Write("CheckFile/ErrMsg.CSV", c.table);
    std::vector<std::string> messages;
    const ReportSettings s = ReadReportSettings(dir.path(), [&](const std::string& m) { messages.push_back(m); });
    EXPECT_EQ(s.pageLimit, c.limit) << c.ini;
    EXPECT_EQ(s.noticeText, c.notice) << c.ini;
    EXPECT_EQ(messages.size(), c.messages) << c.ini;
  }
  // No main program found: 50, nothing read, nothing said.
  const ReportSettings none = ReadReportSettings({}, [](const std::string&) { ADD_FAILURE(); });
  // The notice has to name the limit even when no table supplied a text.
  EXPECT_EQ(none.pageLimit, 50);
  EXPECT_NE(PageLimitNotice(none).find("50"), std::string::npos);
}

}  // namespace
}  // namespace varnel::report
