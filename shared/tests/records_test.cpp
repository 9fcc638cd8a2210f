#include "shared/record_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/memory_files.h"
#include "scratch.h"
#include "shared/work_record.h"

namespace varnel::shared {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Slice(const Bytes& b, std::size_t offset, std::size_t size) {
  return std::string(b.begin() + offset, b.begin() + offset + size);
}

TEST(Records, VersionKanriLayout) {
  Bytes b = Encode(VersionKanriRecord{3, "PHOTO\\PHOTO.XML", Edition::Parse("H2209")});
  ASSERT_EQ(b.size(), 44u);
  EXPECT_EQ(GetInt32(b, 0), 3);
  EXPECT_EQ(Slice(b, 4, 16), std::string("PHOTO\\PHOTO.XML\0", 16));
  EXPECT_EQ(Slice(b, 36, 8), std::string("H2209\0\0\0", 8));
  VersionKanriRecord r;
  Decode(b, r);
  EXPECT_EQ(r.mediaNo, 3);
  EXPECT_EQ(r.xmlPath, "PHOTO\\PHOTO.XML");
  EXPECT_EQ(r.edition, Edition::Parse("H2209"));
  // An edition field keeps the bytes of a code of another form.
  Encode(VersionKanriRecord{3, "PHOTO\\PHOTO.XML", Edition::Parse("H20")}).swap(b);
  EXPECT_EQ(Slice(b, 36, 8), std::string("H20\0\0\0\0\0", 8));
  Decode(b, r);
  EXPECT_EQ(r.edition.Code(), "H20");

  // The path field keeps its zero byte: 31 bytes at most, cut on a character boundary.
  Encode(VersionKanriRecord{1, std::string(40, 'A'), Edition::Unknown()}).swap(b);
  EXPECT_EQ(b[35], 0);
  Decode(b, r);
  EXPECT_EQ(r.xmlPath, std::string(31, 'A'));
  Encode(VersionKanriRecord{1, std::string(30, 'A') + "写真", Edition::Unknown()}).swap(b);
  Decode(b, r);
  EXPECT_EQ(r.xmlPath, std::string(30, 'A'));
  // A full 32-byte field written by another program is read whole; the edition is separate.
  for (std::size_t i = 4; i < 36; ++i) b[i] = 'B';
  Decode(b, r);
  EXPECT_EQ(r.xmlPath, std::string(32, 'B'));
  EXPECT_EQ(Slice(b, 36, 8), std::string("?\0\0\0\0\0\0\0", 8));
  EXPECT_TRUE(r.edition.IsUnknown());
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
  std::vector<VersionKanriRecord> in = {{1, "INDEX_C.XML", Edition::Parse("R0203")},
                                        {2, "PHOTO\\PHOTO.XML", Edition::Unknown()}};
  ASSERT_TRUE(WriteRecordFile(file, in));
  EXPECT_EQ(testing::ReadBytes(file).size(), 88u);
  auto out = ReadRecordFile<VersionKanriRecord>(file);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->size(), 2u);
  EXPECT_EQ((*out)[1].xmlPath, "PHOTO\\PHOTO.XML");
  EXPECT_EQ((*out)[1].mediaNo, 2);
  EXPECT_FALSE(ReadRecordFile<IdxDataRecord>(dir / "missing.BIN"));
}

// In a process that runs the checks, the document lists only its checks read stay in memory;
// every other work file, and every file of a process that runs none, is on disk.
TEST(Records, ListsKeptInMemoryByARunAndOnDiskElsewhere) {
  testing::ScratchDir dir;
  const auto work = dir / "work";
  std::filesystem::create_directories(work);
  const std::vector<OrgFileRecord> listed = {{1, 3, 0, "計画", "PLA01_01.PDF"}, {1, 9, 0, "計画", "PLA01_02.PDF"}};
  struct Case {
    const char* file;
    bool run;       // the work folder is a run's
    bool inMemory;  // the list stays off the disk
  };
  for (const Case c : {Case{"PlanOrgFile.BIN", true, true}, Case{"SirialPlanFile.BIN", true, true},
                       Case{"SirialMeetFile.BIN", true, true}, Case{"MeetOrgFile.BIN", true, false},
                       Case{"PlanOrgFile.BIN", false, false}, Case{"SirialPlanFile.BIN", false, false}}) {
    SCOPED_TRACE(std::string(c.file) + (c.run ? " in a run" : " outside a run"));
    platform::memory_files::KeepBelow(c.run ? work : dir / "elsewhere");
    const auto file = work / c.file;
    EXPECT_FALSE(WorkFileExists(file));
    ASSERT_TRUE(WriteRecordFile(file, listed));
    EXPECT_TRUE(WorkFileExists(file));
    EXPECT_EQ(std::filesystem::exists(file), !c.inMemory);
    EXPECT_EQ(RecordCount(work / "." / c.file, kRecordSize<OrgFileRecord>), 2u);  // one file, however named
    const auto back = ReadRecordFile<OrgFileRecord>(file);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].fileName, "PLA01_02.PDF");
    std::size_t visited = 0;
    EXPECT_TRUE(VisitRecords(file, kRecordSize<OrgFileRecord>, [&](std::span<const std::uint8_t>) { ++visited; }));
    EXPECT_EQ(visited, 2u);
    // Created anew, whole or not at all: a folder that does not exist fails in memory too.
    EXPECT_FALSE(RecordFileWriter(work / "none" / c.file, kRecordSize<OrgFileRecord>).ok());
    std::filesystem::remove(file);
    platform::memory_files::EraseBelow(work);
    EXPECT_FALSE(WorkFileExists(file));
  }
  platform::memory_files::KeepBelow({});
}

// Where the files have each field, as the programs that share them agree; the dump tool
// shows the same table.
TEST(Records, FieldsLieWhereTheFilesHaveThem) {
  struct Expect {
    const char* layout;
    std::size_t recordSize;
    const char* field;
    std::size_t offset;
    std::size_t size;
  };
  const Expect expected[] = {
      {"VersionKanri", 44, "XmlPath", 4, 32},   {"VersionKanri", 44, "Edition", 36, 8},
      {"IdxData", 2048, "Value", 1024, 1024},   {"SendFileList", 256, "DtdName", 128, 128},
      {"OrgFile", 276, "Title", 12, 128},       {"OrgFile", 276, "FileName", 140, 136},
      {"SiryoOrgFile", 532, "Text3", 268, 128}, {"SiryoOrgFile", 532, "FileName", 396, 136},
      {"MeetRef", 140, "Reserved", 8, 4},       {"MeetRef", 140, "RefName", 12, 128},
      {"RepFile", 152, "FileSize", 12, 4},      {"RepFile", 152, "FileName", 16, 136},
      {"RepOrgFile", 284, "RepFileName", 12, 136}, {"RepOrgFile", 284, "OrgFileName", 148, 136},
      {"RepTitle", 516, "Title", 4, 256},       {"RepTitle", 516, "Subtitle", 260, 256},
      {"OpRepFile", 664, "Subtitle", 268, 256}, {"OpRepFile", 664, "FileSize", 524, 4},
      {"OpRepFile", 664, "FileName", 528, 136}, {"DrawingFile", 280, "Title", 12, 128},
      {"DrawingFile", 280, "FileSize", 140, 4}, {"DrawingFile", 280, "Path", 144, 136},
      {"DrawSubFolder", 148, "FOUND", 8, 4},    {"DrawSubFolder", 148, "Name", 12, 136},
      {"PhotoFile", 660, "Title", 12, 256},     {"PhotoFile", 660, "JapaneseName", 268, 256},
      {"PhotoFile", 660, "FileName", 524, 136},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(std::string(e.layout) + "." + e.field);
    const LayoutFields* layout = FindLayout(e.layout);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->recordSize, e.recordSize);
    const auto field = std::find_if(layout->fields.begin(), layout->fields.end(),
                                    [&](const FieldPlace& f) { return f.name == e.field; });
    ASSERT_NE(field, layout->fields.end());
    EXPECT_EQ(field->offset, e.offset);
    EXPECT_EQ(field->size, e.size);
  }
  EXPECT_EQ(FindLayout("versionkanri"), nullptr);
  // The lists the existence checks rewrite begin with the same head.
  static_assert(HasListHead<OrgFileRecord>() && HasListHead<RepFileRecord>() && HasListHead<DrawingFileRecord>() &&
                HasListHead<DrawSubFolderRecord>() && HasListHead<PhotoFileRecord>());
  static_assert(!HasListHead<RepTitleRecord>());
}

// A photo title cut to its 256-byte field keeps whole characters (255 bytes at most).
TEST(Records, PhotoTextsCutOnCharacterBoundaries) {
  std::string title = "a";
  for (int i = 0; i < 130; ++i) title += "写";  // 1 + 260 bytes
  PhotoFileRecord r;
  Decode(Encode(PhotoFileRecord{1, 7, 0, title, "日本語名", "P0000001.JPG"}), r);
  EXPECT_EQ(r.title, title.substr(0, 1 + 127 * 3));  // 1 + 254 bytes
  EXPECT_EQ(r.japaneseName, "日本語名");
  EXPECT_EQ(r.fileName, "P0000001.JPG");
  EXPECT_EQ(r.idx, 7);
}

// One field of the raw bytes, as the existence checks read and write them in place.
TEST(Records, SingleFieldsOfTheRawBytes) {
  Bytes b = Encode(OpRepFileRecord{1, 2, 0, "公開", "副題", 0, "OPEN01.PDF"});
  ASSERT_EQ(b.size(), kRecordSize<OpRepFileRecord>);
  EXPECT_EQ(GetField(b, &OpRepFileRecord::fileName), "OPEN01.PDF");
  PutField(b, &OpRepFileRecord::fileSize, 4096);
  EXPECT_EQ(GetInt32(b, 524), 4096);
  OpRepFileRecord back;
  Decode(b, back);
  EXPECT_EQ(back.fileSize, 4096);
  EXPECT_EQ(back.subtitle, "副題");
}

}  // namespace
}  // namespace varnel::shared
