// Compressed SXF drawings (.P2Z): the root .P21 of a ZIP archive, and nothing else.
#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>

#include <unzip.h>

#include "engine/drawing_layers.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/upper_case.h"

namespace varnel::engine {
namespace {

// Bits of the ZIP general purpose flag: bit 11 marks a member name as UTF-8, bit 0 marks encrypted
// data. The two methods below are the only ones InflateMember accepts.
constexpr unsigned long kUtf8NameFlag = 1u << 11;
constexpr unsigned long kEncryptedFlag = 1u << 0;
constexpr unsigned long kStored = 0;
constexpr unsigned long kDeflated = 8;

struct UnzCloser {
  void operator()(void* file) const { unzClose(static_cast<unzFile>(file)); }
};
using UnzHandle = std::unique_ptr<void, UnzCloser>;

// One entry of the archive's directory. The position lets InflateMember go back to the entry after
// the whole directory has been walked; size is what the directory declares, not a measured length.
struct Member {
  std::string rawName;
  bool utf8Flag = false;
  unsigned long flags = 0;
  unsigned long method = 0;
  std::uint64_t size = 0;
  unz64_file_pos position{};
  std::string name;  // decoded, UTF-8
};

UnzHandle OpenArchive(const std::filesystem::path& archive) {
  return UnzHandle(unzOpen64(archive.string().c_str()));
}

// Collects every entry before any name is decoded, because the choice of encoding depends on all
// of them. An entry whose details cannot be read makes the whole result empty instead of a partial
// list.
std::optional<std::vector<Member>> ReadDirectory(unzFile zip) {
  std::vector<Member> members;
  // ZIP keeps a name's length in 16 bits, at most 65535 bytes, so this buffer holds the longest
  // name.
  std::vector<char> name(65536);
  for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
      return std::nullopt;
    Member m;
    m.rawName.assign(name.data(), std::min<std::size_t>(info.size_filename, name.size()));
    m.flags = info.flag;
    m.utf8Flag = (info.flag & kUtf8NameFlag) != 0;
    m.method = info.compression_method;
    m.size = info.uncompressed_size;
    if (unzGetFilePos64(zip, &m.position) != UNZ_OK) return std::nullopt;
    members.push_back(std::move(m));
  }
  // One decoding serves the whole archive: a single name without the UTF-8 flag is enough for all
  // of them to be read as CP932.
  const bool allUtf8 = std::all_of(members.begin(), members.end(), [](const Member& m) { return m.utf8Flag; });
  for (Member& m : members) m.name = allUtf8 ? m.rawName : platform::Cp932ToUtf8(m.rawName);
  return members;
}

// A plain file name directly in the archive root that can be written as it stands.
bool IsRootP21(const std::string& name) {
  // Five characters are the least that leave one before the extension: "A.P21" passes, ".P21" does
  // not. "SUB/A.P21" fails on the slash below, which keeps members of subfolders out and the
  // target directly in the extraction folder.
  if (name.size() < 5 || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
        c == '>' || c == '|')
      return false;
  return platform::AsciiUpperCase(name.substr(name.size() - 4)) == ".P21";
}

// Returns an empty string on success and otherwise the message for the user. The refusals before
// the output is opened create no file; any later error removes the target again, so no
// half-written drawing remains.
std::string InflateMember(unzFile zip, const Member& member, const std::filesystem::path& target,
                          std::uint64_t limit) {
  if (member.flags & kEncryptedFlag) return "暗号化された図面は展開できません。";
  if (member.method != kStored && member.method != kDeflated) return "図面の圧縮方式に対応していません。";
  // Spares the unpacking when the declared size is already too large. The loop below counts the
  // real bytes as well, since the declared size need not match them.
  if (member.size > limit) return "図面の展開後のサイズが上限を超えています。";
  unz64_file_pos position = member.position;
  if (unzGoToFilePos64(zip, &position) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
    return "圧縮図面を読めません。";

  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  std::string error;
  if (!out) error = "展開先に書き込めません。";
  std::vector<char> buffer(1 << 16);
  std::uint64_t total = 0;
  while (error.empty()) {
    const int got = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()));
    if (got < 0) {
      error = "圧縮図面を読めません。";
    } else if (got == 0) {
      break;
    } else if ((total += unsigned(got)) > limit) {
      error = "図面の展開後のサイズが上限を超えています。";
    } else if (!out.write(buffer.data(), got)) {
      error = "展開先に書き込めません。";
    }
  }
  const int closed = unzCloseCurrentFile(zip);  // also checks the CRC of a complete read
  // An earlier error takes precedence; the result of closing matters only after a read that ran to
  // the end.
  if (error.empty() && closed != UNZ_OK) error = "圧縮図面が壊れています。";
  out.close();
  // Closing flushes what is still buffered, so a full disk may show only here.
  if (error.empty() && !out) error = "展開先に書き込めません。";
  if (!error.empty()) {
    std::error_code ec;
    std::filesystem::remove(target, ec);
  }
  return error;
}

}  // namespace

// An archive that cannot be opened or read gives the same empty list as one without members. Names
// come in directory order, subfolder members included.
std::vector<std::string> ListP2zMembers(const std::filesystem::path& archive) {
  std::vector<std::string> names;
  const UnzHandle zip = OpenArchive(archive);
  if (!zip) return names;
  if (auto members = ReadDirectory(static_cast<unzFile>(zip.get())))
    for (Member& m : *members) names.push_back(std::move(m.name));
  return names;
}

// Three outcomes: ok with a drawing path; ok with an empty path when the root holds no .P21; not
// ok with an error text. Callers must therefore test drawing as well as ok.
P2zExtraction ExtractRootP21(const std::filesystem::path& archive, const std::filesystem::path& folder,
                             std::uint64_t limit) {
  P2zExtraction result;
  const UnzHandle handle = OpenArchive(archive);
  if (!handle) {
    result.error = "圧縮図面を開けません。";
    return result;
  }
  const auto zip = static_cast<unzFile>(handle.get());
  const auto members = ReadDirectory(zip);
  if (!members) {
    result.error = "圧縮図面を読めません。";
    return result;
  }

  // The first .P21 a folder listing shows: by upper-cased name, then the name itself.
  const Member* chosen = nullptr;
  for (const Member& m : *members) {
    if (!IsRootP21(m.name)) continue;
    if (!chosen) {
      chosen = &m;
      continue;
    }
    const std::string a = platform::AsciiUpperCase(m.name), b = platform::AsciiUpperCase(chosen->name);
    // With "b.P21" and "A.P21" the second wins, as "A.P21" sorts before "B.P21". "a.P21" and
    // "A.P21" tie when upper-cased, and the plain comparison then picks "A.P21", so the order in
    // the archive does not matter.
    if (a < b || (a == b && m.name < chosen->name)) chosen = &m;
  }
  result.ok = true;
  if (!chosen) return result;

  const std::filesystem::path target = platform::JoinWindowsPath(folder, chosen->name);
  result.error = InflateMember(zip, *chosen, target, limit);
  if (!result.error.empty()) {
    result.ok = false;
    return result;
  }
  result.drawing = target;
  return result;
}

}  // namespace varnel::engine
