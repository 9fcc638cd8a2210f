/*
 * Checks how values get into and out of the VarnelCall struct. MakeCall fills one from CallSlots,
 * while SetStatus and StatusText write and read its fixed-size status buffer, where a long UTF-8
 * text must be cut without splitting a character.
 */
#include "shared/plugin_call.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace varnel::shared {
namespace {

TEST(PluginCall, StatusIsCutOnACharacterBoundary) {
  struct Case {
    std::string text;
    std::size_t expectedBytes;
  };
  std::string kanji;
  for (int i = 0; i < 2000; ++i) kanji += "あ";
  // One byte is kept for the terminator, leaving 4095. Each あ takes 3 bytes: after "a", 1364 of
  // them reach 4093 and another would need 4096; after "abc" they end at 4095.
  const std::vector<Case> cases = {
      {"", 0},
      {"2INDEX_C.XMLのDTDが存在しないか正しくありません。", std::string("2INDEX_C.XMLのDTDが存在しないか正しくありません。").size()},
      {std::string(5000, 'x'), VARNEL_STATUS_SIZE - 1},
      {"a" + kanji, 1 + 1364 * 3},  // 4095 bytes would end inside a character
      {"abc" + kanji, 3 + 1364 * 3},  // fits exactly
  };
  for (const Case& c : cases) {
    VarnelCall call{};
    // Leftover Z bytes would lengthen the text read back if SetStatus wrote no terminator.
    std::memset(call.status, 'Z', sizeof call.status);
    SetStatus(&call, c.text);
    std::string status = StatusText(call);
    EXPECT_EQ(status.size(), c.expectedBytes);
    EXPECT_EQ(status, c.text.substr(0, c.expectedBytes));
  }
  SetStatus(nullptr, "x");  // no crash
  VarnelCall unterminated{};
  // With no terminator in the buffer, StatusText has to stop at the end of the array.
  std::memset(unterminated.status, 'Z', sizeof unterminated.status);
  EXPECT_EQ(StatusText(unterminated).size(), static_cast<std::size_t>(VARNEL_STATUS_SIZE));
}

TEST(PluginCall, CallCarriesEverySlot) {
  CallSlots slots;
  slots.xmlPath = "PHOTO\\PHOTO.XML";
  slots.mediaNo = 2;
  slots.mediaCount = 3;
  slots.kind = "C";
  slots.folderLists[1] = "<1*P0000001.JPG>";
  slots.errLimit = 20;
  slots.errCount = 7;
  VarnelCall call = MakeCall(slots);
  EXPECT_EQ(call.abiVersion, static_cast<uint32_t>(VARNEL_ABI_VERSION));
  EXPECT_STREQ(call.xmlPath, "PHOTO\\PHOTO.XML");
  EXPECT_EQ(call.mediaNo, 2);
  EXPECT_EQ(call.mediaCount, 3);
  EXPECT_STREQ(call.kind, "C");
  EXPECT_STREQ(call.extra, "");  // unused slots are "" and never null
  EXPECT_STREQ(call.edition, "");
  EXPECT_STREQ(call.folderLists[0], "");
  EXPECT_STREQ(call.folderLists[1], "<1*P0000001.JPG>");
  EXPECT_EQ(call.errLimit, 20);
  EXPECT_EQ(call.errCount, 7);
  EXPECT_STREQ(call.status, "");
}

}  // namespace
}  // namespace varnel::shared
