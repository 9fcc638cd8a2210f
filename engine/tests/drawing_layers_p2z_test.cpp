/*
 * Builds ZIP archives in memory, so that name bytes, flags, methods and checksums can be set
 * freely, and checks what is listed and extracted from them. Tests describe members as ZipMember
 * values, Archive writes them as drawing.P2Z in root_, and ExtractRootP21 gets folder_ below it as
 * its target. Because the archive lies outside folder_, Written sees extracted output alone, and a
 * file that escapes one level up would show in root_.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/drawing_layers.h"

namespace varnel::engine {
namespace {

namespace fs = std::filesystem;

std::uint32_t Crc32(const std::string& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    // The subtraction makes a mask: a low bit of 1 gives 0xFFFFFFFF and applies the polynomial, a
    // low bit of 0 gives 0 and leaves only the shift.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Tests fill this by position, as in {"A.P21", "abc", false, 8, true}, so a new field belongs at
// the end.
struct ZipMember {
  std::string name;     // bytes as stored
  std::string content;
  bool utf8Flag = false;
  std::uint16_t method = 0;  // 0 stored; 8 deflate (written as one stored deflate block)
  bool badCrc = false;
};

// ZIP numbers are stored low byte first, so 0x04034b50 is written as the bytes 50 4B 03 04.
void Put16(std::string& s, std::uint32_t v) { s.push_back(char(v & 0xFF)); s.push_back(char((v >> 8) & 0xFF)); }
void Put32(std::string& s, std::uint32_t v) { Put16(s, v & 0xFFFF); Put16(s, v >> 16); }

// A minimal ZIP archive; deflated members use a stored deflate block, which zlib inflates.
std::string BuildZip(const std::vector<ZipMember>& members) {
  // The central directory grows beside the members and is appended after the last one; its records
  // carry the members' offsets in out.
  std::string out, central;
  for (const ZipMember& m : members) {
    std::string data = m.content;
    // The byte 1 marks a final stored block; the 16-bit length and its complement follow. For 100
    // bytes these are 64 00 and 9B FF, so data is 105 bytes long. With another method, such as 12,
    // the content stays as it is and only the headers name the method.
    if (m.method == 8) {
      data = std::string(1, '\x01');
      Put16(data, std::uint32_t(m.content.size()));
      Put16(data, std::uint32_t(~m.content.size() & 0xFFFF));
      data += m.content;
    }
    // Flipping one bit makes the recorded checksum differ from the true one for certain; both
    // headers get this same value.
    const std::uint32_t crc = Crc32(m.content) ^ (m.badCrc ? 1u : 0u);
    const std::uint16_t flags = m.utf8Flag ? 0x800 : 0;
    const std::uint32_t offset = std::uint32_t(out.size());
    Put32(out, 0x04034b50); Put16(out, 20); Put16(out, flags); Put16(out, m.method);
    Put16(out, 0); Put16(out, 0x21); Put32(out, crc); Put32(out, std::uint32_t(data.size()));
    Put32(out, std::uint32_t(m.content.size())); Put16(out, std::uint32_t(m.name.size())); Put16(out, 0);
    out += m.name + data;
    Put32(central, 0x02014b50); Put16(central, 20); Put16(central, 20); Put16(central, flags);
    Put16(central, m.method); Put16(central, 0); Put16(central, 0x21); Put32(central, crc);
    Put32(central, std::uint32_t(data.size())); Put32(central, std::uint32_t(m.content.size()));
    Put16(central, std::uint32_t(m.name.size())); Put16(central, 0); Put16(central, 0); Put16(central, 0);
    Put16(central, 0); Put32(central, 0); Put32(central, offset);
    central += m.name;
  }
  const std::uint32_t centralOffset = std::uint32_t(out.size());
  out += central;
  Put32(out, 0x06054b50); Put16(out, 0); Put16(out, 0); Put16(out, std::uint32_t(members.size()));
  Put16(out, std::uint32_t(members.size())); Put32(out, std::uint32_t(central.size())); Put32(out, centralOffset);
  Put16(out, 0);
  return out;
}

class P2zTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("p2z_" + std::to_string(std::random_device{}()));
    folder_ = root_ / "extract";
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The path is the same on each call, so a new archive replaces the last one, which must be used
  // before that.
  fs::path Archive(const std::vector<ZipMember>& members) {
    const fs::path path = root_ / "drawing.P2Z";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << BuildZip(members);
    return path;
  }
  // Folders are listed too, so an empty result also shows that no subfolder was made.
  std::vector<std::string> Written() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder_)) names.push_back(e.path().filename().string());
    return names;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_, folder_;
};

TEST_F(P2zTest, OnlyTheFirstRootP21IsWritten) {
  const auto archive = Archive({{"B.P21", "second"},
                                {"readme.txt", "not written"},
                                {"sub/A0.P21", "not in the root"},
                                {"a.p21", "first by name", false, 8}});
  const P2zExtraction result = ExtractRootP21(archive, folder_);
  ASSERT_TRUE(result.ok) << result.error;
  // Case is ignored in the order and in the extension: by bytes, B.P21 would come before a.p21.
  EXPECT_EQ(result.drawing.filename(), "a.p21");
  EXPECT_EQ(Read(result.drawing), "first by name");
  EXPECT_EQ(Written(), std::vector<std::string>{"a.p21"});
}

TEST_F(P2zTest, ArchiveWithoutRootP21WritesNothing) {
  // ".." and absolute members never count as root files, so nothing lands outside the folder.
  const auto archive = Archive({{"notes.txt", "x"}, {"../evil.P21", "x"}, {"..\\evil2.P21", "x"},
                                {"/tmp/abs.P21", "x"}, {"sub/", ""}});
  const P2zExtraction result = ExtractRootP21(archive, folder_);
  // An archive without a root drawing is no error: ok stays true and the path is empty.
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.drawing.empty());
  EXPECT_TRUE(Written().empty());
  EXPECT_FALSE(fs::exists(root_ / "evil.P21"));
  EXPECT_FALSE(fs::exists(root_ / "evil2.P21"));
}

TEST_F(P2zTest, NamesAreUtf8OnlyWhenEveryMemberSaysSo) {
  const std::string cp932 = "\x90\x7D\x96\xCA.P21";        // 図面.P21 in CP932
  const std::string utf8 = "\xE5\x9B\xB3\xE9\x9D\xA2.P21";  // 図面.P21 in UTF-8
  EXPECT_EQ(ListP2zMembers(Archive({{cp932, "c"}})), std::vector<std::string>{utf8});
  EXPECT_EQ(ListP2zMembers(Archive({{utf8, "c", true}, {"x.txt", "", true}})),
            (std::vector<std::string>{utf8, "x.txt"}));
  // One member without the flag: all names are CP932, so the UTF-8 bytes are not kept as such.
  const auto mixed = ListP2zMembers(Archive({{utf8, "c", true}, {"x.txt", ""}}));
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_NE(mixed[0], utf8);

  const P2zExtraction result = ExtractRootP21(Archive({{cp932, "layers"}}), folder_);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.drawing.filename().string(), utf8);
}

TEST_F(P2zTest, UnreadableMembersFailAndLeaveNoFile) {
  struct Case {
    const char* what;
    ZipMember member;
    std::uint64_t limit;
  };
  // The first content is 100 bytes, one over its limit of 99; the end of this test accepts it with
  // 100, so the limit itself is allowed. A wrong CRC shows only after the whole content is
  // inflated, and still no file may remain.
  const std::vector<Case> cases = {
      {"larger than the inflate limit", {"A.P21", std::string(100, 'x'), false, 8}, 99},
      {"unsupported method", {"A.P21", "x", false, 12}, kP2zInflateLimit},
      {"wrong CRC", {"A.P21", "abc", false, 8, true}, kP2zInflateLimit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const P2zExtraction result = ExtractRootP21(Archive({c.member}), folder_, c.limit);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(Written().empty());
  }
  const fs::path notZip = root_ / "plain.P2Z";
  std::ofstream(notZip) << "ISO-10303-21;";
  EXPECT_FALSE(ExtractRootP21(notZip, folder_).ok);
  EXPECT_EQ(ExtractRootP21(Archive({{"A.P21", std::string(100, 'x'), false, 8}}), folder_, 100).ok, true);
}

}  // namespace
}  // namespace varnel::engine
