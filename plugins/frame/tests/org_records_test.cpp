// The document work-file records: layout, text cuts, round trip, the dump tool's table,
// and the folder-list lookup the existence checks use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/checker_exports.h"
#include "frame/org_records.h"
#include "frame/record_file.h"
#include "runtime/call_context.h"
#include "platform/cp932.h"
#include "shared/record_layouts.h"

namespace varnel::frame {
namespace {

// Checks the bytes as well as the round trip: a wrong offset shared by Encode and Decode would
// still give back equal fields.
TEST(OrgFileRecord, RoundTripAndFieldBytes) {
  OrgFileRecord r{3, 17, 2, "施工計画書", "PLA01_01.PDF"};
  const auto bytes = Encode(r);
  ASSERT_EQ(bytes.size(), 276u);
  // The integers are little-endian, and these values fit the low byte, so the first byte of each
  // field shows the whole value.
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[4], 17);
  EXPECT_EQ(bytes[8], 2);
  // Stored texts are CP932, not UTF-8. These five characters take ten bytes, 12 to 21, and the
  // terminating zero lies at 22.
  const std::string title = platform::Utf8ToCp932("施工計画書");
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 12 + title.size()), title);
  EXPECT_EQ(bytes[12 + title.size()], 0);
  EXPECT_EQ(std::string(bytes.begin() + 140, bytes.begin() + 152), "PLA01_01.PDF");
  OrgFileRecord back;
  Decode(bytes, back);
  EXPECT_EQ(back.mno, 3);
  EXPECT_EQ(back.idx, 17);
  EXPECT_EQ(back.found, 2);
  EXPECT_EQ(back.title, r.title);
  EXPECT_EQ(back.fileName, r.fileName);
}

TEST(SiryoOrgFileRecord, RoundTripAndFieldOffsets) {
  SiryoOrgFileRecord r{1, 9, 0, "種類", "資料名", "ORG001", "A.PDF"};
  const auto bytes = Encode(r);
  ASSERT_EQ(bytes.size(), 532u);
  // text3 and fileName are the two fields that SiryoOrgFileExists joins into a lookup name.
  EXPECT_EQ(std::string(bytes.begin() + 268, bytes.begin() + 274), "ORG001");
  EXPECT_EQ(std::string(bytes.begin() + 396, bytes.begin() + 401), "A.PDF");
  SiryoOrgFileRecord back;
  Decode(bytes, back);
  EXPECT_EQ(back.text1, "種類");
  EXPECT_EQ(back.text2, "資料名");
  EXPECT_EQ(back.text3, "ORG001");
  EXPECT_EQ(back.fileName, "A.PDF");
}

// Texts are cut to the field less one byte, never inside a double-byte character.
TEST(OrgFileRecord, LongTextsAreCutOnCharacterBoundaries) {
  struct Case {
    std::string title, fileName, storedTitle, storedFileName;
  };
  // 64 full-width characters take 128 bytes in CP932, one more than the title can keep. Half a
  // character may not remain, so 63 characters or 126 bytes are stored.
  std::string fullWidth64, fullWidth63;
  for (int i = 0; i < 64; ++i) fullWidth64 += "あ";
  for (int i = 0; i < 63; ++i) fullWidth63 += "あ";
  const std::string ascii140(140, 'A');
  const std::string mixed = "A" + fullWidth64 + fullWidth64;  // 1 + 256 bytes
  // In the mixed name the leading A shifts the pairs by one byte, so 1 + 67 * 2 fills the 135
  // bytes exactly. The expected text adds 3 * 3 bytes because each of these characters takes three
  // bytes in UTF-8.
  const Case cases[] = {
      {fullWidth64, ascii140, fullWidth63, std::string(135, 'A')},
      {"", mixed, "", "A" + fullWidth64 + fullWidth63.substr(0, 3 * 3)},  // 1 + 128 + 6 = 135 bytes
      {"", std::string(136, 'B'), "", std::string(135, 'B')},
  };
  for (const auto& c : cases) {
    OrgFileRecord back;
    const auto bytes = Encode(OrgFileRecord{1, 1, 0, c.title, c.fileName});
    // The last byte of each field, 139 and 275 in the record, must stay zero even when the text
    // was cut.
    EXPECT_EQ(bytes[12 + 127], 0);
    EXPECT_EQ(bytes[140 + 135], 0);
    Decode(bytes, back);
    EXPECT_EQ(back.title, c.storedTitle);
    EXPECT_EQ(back.fileName, c.storedFileName);
    // The limit counts CP932 bytes; size() would count the longer UTF-8 form.
    EXPECT_LE(platform::Cp932Length(back.fileName), 135u);
  }
}

TEST(OrgFileRecord, FileRoundTripStopsAtAnIncompleteRecord) {
  // The process id keeps test runs at the same time from sharing a file.
  const auto file = std::filesystem::temp_directory_path() / ("org_records_" + std::to_string(getpid()) + ".BIN");
  {
    RecordFile<OrgFileRecord> out(file);
    out.Append({1, 5, 0, "計画", "PLA01_01.PDF"});
    out.Append({2, 9, 0, "", ""});
    // Close is called explicitly because it is the step that throws when a record did not reach
    // the file.
    out.Close();
  }
  {
    std::FILE* f = std::fopen(file.c_str(), "ab");
    // Four bytes are less than the 276 of a record, so the reader must drop them and still return
    // the two whole records.
    std::fputs("tail", f);
    std::fclose(f);
  }
  const auto records = ReadRecordFile<OrgFileRecord>(file);
  // Removed before the assertions, since a failing ASSERT leaves the test at once and would leave
  // the file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(records.has_value());
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0].title, "計画");
  EXPECT_EQ((*records)[1].mno, 2);
  EXPECT_EQ((*records)[1].fileName, "");
}

TEST(OrgFileRecord, ACreatedFileThatCannotBeWrittenFailsTheCall) {
  // The constructor itself throws, so no caller can hold a RecordFile whose file was not created.
  EXPECT_THROW(RecordFile<OrgFileRecord>("/nonexistent-folder/PlanOrgFile.BIN"), std::runtime_error);
}

// The lookups of the existence checks: whole items of the folder list, the name from
// FileName or, for files in sub-folders, Text3 + "\" + FileName.
TEST(ExistsLookup, WholeItemsOfTheFolderList) {
  struct Case {
    const char* list;
    const char* subFolder;  // nullptr: an OrgFileRecord
    const char* name;
    // How many media are searched, not the one expected. With 2, the item <12*C.PDF> gives 0:
    // medium 12 is out of range and its digit 2 must not match by itself.
    int media;
    // The medium number findMedium must return, 0 for no match.
    int found;
  };
  // The first case finds B.PDF under b.pdf, so this lookup ignores case, unlike the one in the
  // drawing lists.
  const Case cases[] = {
      {"<1*A.PDF><2*B.PDF>", nullptr, "b.pdf", 2, 2},
      {"<1*A.PDF><2*B.PDF>", nullptr, "B.PDF", 1, 0},
      {"<12*C.PDF>", nullptr, "C.PDF", 2, 0},
      {"<2*C.PDF><1*C.PDF>", nullptr, "C.PDF", 2, 1},           // the first medium, not the first item
      {"<1*A.PDF><1*B.PDF>", nullptr, "A.PDF><1*B.PDF", 1, 0},  // delimiters in the name
      {"<1*A.PDF*120>", nullptr, "A.PDF", 1, 0},                // an item with a size is another item
      {"<1*A.PDF*120>", nullptr, "A.PDF*120", 1, 0},
      {"<1*>", nullptr, "", 1, 0},
      {"<1*A.PDF>", nullptr, "A.PDF", 0, 0},
      {"<1*ORG001\\A.PDF>", "org001", "a.pdf", 1, 1},
      {"<1*ORG001\\A.PDF><1*A.PDF>", "", "A.PDF", 1, 0},         // no sub-folder: "\A.PDF"
      {"<1*ORG001\\A.PDF>", "ORG002", "A.PDF", 1, 0},
  };
  // The callback signature asks for a context, but neither findMedium callback uses it.
  runtime::CallContext ctx(runtime::PolicyOf(runtime::RuntimeEdition::H2005));
  for (const auto& c : cases) {
    // A null subFolder is shown as a dash, because a null pointer must not be appended to a
    // std::string.
    SCOPED_TRACE(std::string(c.list) + " " + (c.subFolder ? c.subFolder : "-") + " " + c.name);
    if (c.subFolder == nullptr) {
      // Only the list and the media count bear on the result; the other arguments fill fields that
      // findMedium does not read.
      const auto entry = OrgFileExists("X.BIN", "X\\X.XML", "名", 120, c.list, c.media);
      EXPECT_EQ(entry.findMedium(ctx, Encode(OrgFileRecord{1, 1, 0, "", c.name})), c.found);
    } else {
      const auto entry = SiryoOrgFileExists("X.BIN", "X\\X.XML", "名", 130, c.list, c.media, true);
      EXPECT_EQ(entry.findMedium(ctx, Encode(SiryoOrgFileRecord{1, 1, 0, "", "", c.subFolder, c.name})), c.found);
    }
  }
}

}  // namespace
}  // namespace varnel::frame
