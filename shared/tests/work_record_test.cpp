#include "shared/work_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scratch.h"
#include "shared/record_layouts.h"

namespace varnel::shared {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(WorkRecord, Int32IsLittleEndian) {
  Bytes b(8, 0xAA);
  PutInt32(b, 2, -2);
  EXPECT_EQ(b, (Bytes{0xAA, 0xAA, 0xFE, 0xFF, 0xFF, 0xFF, 0xAA, 0xAA}));
  EXPECT_EQ(GetInt32(b, 2), -2);
  PutInt32(b, 0, 0x01020304);
  EXPECT_EQ(b[0], 0x04);
  EXPECT_EQ(b[3], 0x01);
  // A field beyond the record is neither written nor read past its end.
  PutInt32(b, 6, 7);
  EXPECT_EQ(b[6], 0xAA);
  EXPECT_EQ(GetInt32(b, 6), 0);
}

TEST(WorkRecord, TextFieldsAreCp932CutAndZeroPadded) {
  struct Case {
    const char* utf8;
    std::size_t size;
    Bytes field;
    const char* readBack;
  };
  const std::vector<Case> cases = {
      {"AB", 4, {'A', 'B', 0, 0}, "AB"},
      {"ABCD", 4, {'A', 'B', 'C', 0}, "ABC"},                     // always room for the zero byte
      {"ABC", 4, {'A', 'B', 'C', 0}, "ABC"},
      {"A", 1, {0}, ""},
      {"あいう", 6, {0x82, 0xA0, 0x82, 0xA2, 0, 0}, "あい"},      // never half a character
      {"aあ", 3, {'a', 0, 0}, "a"},
      {"①", 3, {0x87, 0x40, 0}, "①"},
      {"", 2, {0, 0}, ""},
  };
  for (const Case& c : cases) {
    Bytes b(c.size + 2, 0xEE);
    PutText(b, 1, c.size, c.utf8);
    EXPECT_EQ(Bytes(b.begin() + 1, b.begin() + 1 + c.size), c.field) << c.utf8;
    EXPECT_EQ(b.front(), 0xEE);
    EXPECT_EQ(b.back(), 0xEE);
    EXPECT_EQ(GetText(b, 1, c.size), c.readBack) << c.utf8;
  }
  // A full field without a zero byte (written elsewhere) is read whole, not beyond.
  Bytes full = {'X', 0x82, 0xA0, 'Y', 'Z'};
  EXPECT_EQ(GetText(full, 0, 3), "Xあ");
  EXPECT_EQ(GetRawText(full, 1, 2), "\x82\xA0");
  EXPECT_EQ(GetText(full, 3, 10), "YZ");
  EXPECT_EQ(GetText(full, 9, 2), "");
}

TEST(WorkRecord, FilesOfRecords) {
  testing::ScratchDir dir;
  const auto file = dir / "List.BIN";
  testing::WriteBytes(file, "old content that must go");
  {
    RecordFileWriter writer(file, 4);
    ASSERT_TRUE(writer.ok());
    EXPECT_TRUE(writer.Write(Bytes{1, 2, 3, 4}));
    EXPECT_FALSE(writer.Write(Bytes{1, 2, 3}));  // a record of the wrong size is refused
    EXPECT_TRUE(writer.Write(Bytes{5, 6, 7, 8}));
    writer.Close();
    EXPECT_TRUE(writer.ok());
  }
  EXPECT_EQ(testing::ReadBytes(file), std::string("\x01\x02\x03\x04\x05\x06\x07\x08"));
  auto records = ReadRecords(file, 4);
  ASSERT_TRUE(records);
  EXPECT_EQ(*records, (std::vector<Bytes>{{1, 2, 3, 4}, {5, 6, 7, 8}}));
  auto three = ReadRecords(file, 3);  // a short tail is ignored
  ASSERT_TRUE(three);
  EXPECT_EQ(three->size(), 2u);
  EXPECT_FALSE(ReadRecords(dir / "missing.BIN", 4));
  // The same records handed over one by one, and counted.
  for (const std::size_t size : {std::size_t{4}, std::size_t{3}}) {
    std::vector<Bytes> visited;
    EXPECT_TRUE(VisitRecords(file, size, [&](std::span<const std::uint8_t> r) { visited.emplace_back(r.begin(), r.end()); }));
    EXPECT_EQ(visited.size(), RecordCount(file, size));
    EXPECT_EQ(visited, *ReadRecords(file, size));
    // The count told before the first record is that of the records handed over.
    std::optional<std::size_t> counted;
    bool countedFirst = true;
    EXPECT_TRUE(VisitRecords(
        file, size, [&](std::span<const std::uint8_t>) { countedFirst = countedFirst && counted.has_value(); },
        [&](std::size_t n) { counted = n; }));
    EXPECT_EQ(counted, visited.size());
    EXPECT_TRUE(countedFirst);
  }
  std::optional<std::size_t> noCount;
  EXPECT_FALSE(VisitRecords(dir / "missing.BIN", 4, [](std::span<const std::uint8_t>) {},
                            [&](std::size_t n) { noCount = n; }));
  EXPECT_FALSE(noCount);
  EXPECT_FALSE(ReadRecordFile<VersionKanriRecord>(dir / "missing.BIN").has_value());
  // Records across the reading blocks come whole and in order.
  const auto big = dir / "Big.BIN";
  std::string bytes(70'003, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  testing::WriteBytes(big, bytes);
  std::vector<Bytes> visited;
  EXPECT_TRUE(VisitRecords(big, 7, [&](std::span<const std::uint8_t> r) { visited.emplace_back(r.begin(), r.end()); }));
  EXPECT_EQ(visited.size(), 10'000u);
  EXPECT_EQ(visited, *ReadRecords(big, 7));
  EXPECT_FALSE(VisitRecords(dir / "missing.BIN", 4, [](std::span<const std::uint8_t>) {}));
  EXPECT_EQ(RecordCount(dir / "missing.BIN", 4), 0u);
  EXPECT_FALSE(RecordFileWriter(dir / "no-such-folder" / "x.BIN", 4).ok());
}

}  // namespace
}  // namespace varnel::shared
