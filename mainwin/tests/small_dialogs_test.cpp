#include <gtest/gtest.h>

#include <string>

#include "mainwin/version_info.h"
#include "message_capture.h"

namespace varnel::mainwin {
namespace {

using platform::testing::MessageCapture;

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

}  // namespace
}  // namespace varnel::mainwin
