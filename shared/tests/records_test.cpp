#include "shared/records.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scratch.h"
#include "shared/record_layouts.h"

namespace varnel::shared {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Slice(const Bytes& b, std::size_t offset, std::size_t size) {
  return std::string(b.begin() + offset, b.begin() + offset + size);
}

TEST(Records, VersionKanriLayout) {
  Bytes b = Encode(VersionKanriRecord{3, "PHOTO\\PHOTO.XML", "H2209"});
  ASSERT_EQ(b.size(), 44u);
  EXPECT_EQ(GetInt32(b, 0), 3);
  EXPECT_EQ(Slice(b, 4, 16), std::string("PHOTO\\PHOTO.XML\0", 16));
  EXPECT_EQ(Slice(b, 36, 8), std::string("H2209\0\0\0", 8));
  VersionKanriRecord r;
  Decode(b, r);
  EXPECT_EQ(r.mediaNo, 3);
  EXPECT_EQ(r.xmlPath, "PHOTO\\PHOTO.XML");
  EXPECT_EQ(r.edition, "H2209");

  // The path field keeps its zero byte: 31 bytes at most, cut on a character boundary.
  Encode(VersionKanriRecord{1, std::string(40, 'A'), "?"}).swap(b);
  EXPECT_EQ(b[35], 0);
  Decode(b, r);
  EXPECT_EQ(r.xmlPath, std::string(31, 'A'));
  Encode(VersionKanriRecord{1, std::string(30, 'A') + "写真", "?"}).swap(b);
  Decode(b, r);
  EXPECT_EQ(r.xmlPath, std::string(30, 'A'));
  // A full 32-byte field written by another program is read whole; the edition is separate.
  for (std::size_t i = 4; i < 36; ++i) b[i] = 'B';
  Decode(b, r);
  EXPECT_EQ(r.xmlPath, std::string(32, 'B'));
  EXPECT_EQ(r.edition, "?");
}

TEST(Records, IdxDataAndSendFileListLayouts) {
  std::string longValue;
  for (int i = 0; i < 400; ++i) longValue += "橋";  // 800 bytes
  longValue = "a" + longValue + longValue;           // 1601 bytes
  Bytes b = Encode(IdxDataRecord{"メディア番号", longValue});
  ASSERT_EQ(b.size(), 2048u);
  EXPECT_EQ(Slice(b, 0, 13), std::string("\x83\x81\x83\x66\x83\x42\x83\x41\x94\xD4\x8D\x86\0", 13));
  IdxDataRecord idx;
  Decode(b, idx);
  EXPECT_EQ(idx.name, "メディア番号");
  EXPECT_EQ(idx.value, longValue.substr(0, 1 + 511 * 3));  // 1 + 1022 bytes fit below 1024
  EXPECT_EQ(b[1024 + 1023], 0);

  Bytes close = Encode(SendFileListRecord{"INPUT_INFO.XML", ""});
  ASSERT_EQ(close.size(), 256u);
  EXPECT_EQ(Slice(close, 0, 15), std::string("INPUT_INFO.XML\0", 15));
  EXPECT_EQ(Slice(close, 128, 128), std::string(128, '\0'));
  SendFileListRecord s;
  Decode(Encode(SendFileListRecord{"REPORT\\REPORT.XML", "REPORT\\REP05.DTD"}), s);
  EXPECT_EQ(s.xmlName, "REPORT\\REPORT.XML");
  EXPECT_EQ(s.dtdName, "REPORT\\REP05.DTD");
}

TEST(Records, FilesRoundTrip) {
  testing::ScratchDir dir;
  const auto file = dir / "VersionKanri.BIN";
  std::vector<VersionKanriRecord> in = {{1, "INDEX_C.XML", "R0203"}, {2, "PHOTO\\PHOTO.XML", "?"}};
  ASSERT_TRUE(WriteRecordFile(file, in));
  EXPECT_EQ(testing::ReadBytes(file).size(), 88u);
  auto out = ReadRecordFile<VersionKanriRecord>(file);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 2u);
  EXPECT_EQ((*out)[1].xmlPath, "PHOTO\\PHOTO.XML");
  EXPECT_EQ((*out)[1].mediaNo, 2);
  EXPECT_FALSE(ReadRecordFile<IdxDataRecord>(dir / "missing.BIN"));
}

TEST(Records, LayoutTableMatchesTheRecords) {
  struct Expect {
    const char* name;
    std::size_t size;
  };
  for (const Expect& e : {Expect{"VersionKanri", VersionKanriRecord::kSize}, Expect{"IdxData", IdxDataRecord::kSize},
                          Expect{"SendFileList", SendFileListRecord::kSize}}) {
    const LayoutSpec* layout = FindLayout(e.name);
    ASSERT_NE(layout, nullptr) << e.name;
    EXPECT_EQ(layout->recordSize, e.size) << e.name;
  }
  EXPECT_EQ(FindLayout("versionkanri"), nullptr);
  // Every field lies inside its record and no two overlap.
  for (const LayoutSpec& layout : KnownLayouts()) {
    std::vector<bool> used(layout.recordSize, false);
    std::set<std::string_view> names;
    for (const FieldSpec& f : layout.fields) {
      EXPECT_TRUE(names.insert(f.name).second) << layout.name << "." << f.name;
      ASSERT_LE(f.offset + f.size, layout.recordSize) << layout.name << "." << f.name;
      if (f.type == FieldType::Int32) {
        EXPECT_EQ(f.size, 4u);
      }
      for (std::size_t i = f.offset; i < f.offset + f.size; ++i) {
        EXPECT_FALSE(used[i]) << layout.name << "." << f.name;
        used[i] = true;
      }
    }
  }
}

}  // namespace
}  // namespace varnel::shared
