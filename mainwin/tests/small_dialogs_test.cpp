#include <gtest/gtest.h>

#include <string>

#include "mainwin/print_dialogs.h"
#include "mainwin/version_info.h"
#include "message_capture.h"

namespace varnel::mainwin {
namespace {

using testing::MessageCapture;

TEST(VersionDialog, TextsAsShipped) {
  EXPECT_STREQ(kVersionLabel, "Version21.0.0");
  const auto& lines = SupportedStandards();
  ASSERT_EQ(lines.size(), 48u);
  EXPECT_EQ(lines.front(), "土木設計業務等の電子納品要領(案)平成20年5月");
  // The last fourteen lines carry a full-width blank before the date; the others none.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find("　") != std::string::npos, i >= lines.size() - 14) << lines[i];
  }
  const std::string text = SupportedStandardsText();
  EXPECT_EQ(text.substr(text.size() - lines.back().size()), lines.back());
  EXPECT_NE(text.find("令和8年2月\r\n工事完成図書"), std::string::npos);
}

TEST(PrintSelect, ResetAndRefusal) {
  PrintSelectModel m;
  m.messages = false;
  m.totals = true;
  m.totalsEnabled = false;
  m.ResetForRun();
  EXPECT_TRUE(m.messages);
  EXPECT_FALSE(m.totals);
  EXPECT_TRUE(m.totalsEnabled);
  MessageCapture messages;
  EXPECT_TRUE(m.AcceptChoice());
  m.messages = false;
  EXPECT_FALSE(m.AcceptChoice());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"印刷する内容を選択してください。"});
}

TEST(PrinterSelect, FillsInSystemOrder) {
  PrinterSelectModel m;
  m.Fill({}, "");
  EXPECT_EQ(m.printerCount, 0);
  EXPECT_TRUE(m.printers.empty());
  EXPECT_EQ(m.selected, -1);
  m.Fill({"B", "A", "C"}, "A");
  EXPECT_EQ(m.printerCount, 3);
  EXPECT_EQ(m.printers, (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_EQ(m.selected, 1);
}

}  // namespace
}  // namespace varnel::mainwin
