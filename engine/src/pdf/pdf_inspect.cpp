// The block passes of the PDF inspection: at most three, an object compressed in an object
// stream included.
#include "engine/pdf_inspect.h"

#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <istream>
#include <memory>

#include "engine/pdf_object_streams.h"
#include "platform/hooks.h"
#include "text_parts.h"

namespace varnel::engine {
namespace {

using pdf::ObjectStreamSearch;
using pdf::PdfKey;
using pdf::PdfObjectKey;
using pdf::PdfSections;

constexpr std::array<int, 15> kRowCodes = {1, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18};

// The end of the first word of the block that is followed by white space.
std::size_t EndOfFirst(std::string_view block, std::string_view word) {
  for (std::size_t pos = block.find(word); pos != std::string_view::npos; pos = block.find(word, pos + 1)) {
    const std::size_t end = pos + word.size();
    if (end < block.size() && pdf::IsPdfWhiteSpace(block[end])) return end;
  }
  return std::string_view::npos;
}

// Where a block is cut: after its first "endobj" that ends a line (or is followed by other
// white space), else after its first such "EOF"; whatever the writer's line ends.
std::size_t FindCut(std::string_view block) {
  const std::size_t cut = EndOfFirst(block, "endobj");
  return cut != std::string_view::npos ? cut : EndOfFirst(block, "EOF");
}

// The buffers of the scan, made once per thread and reused by every pass of every file: a run
// inspects thousands of PDFs, and a buffer of megabytes taken afresh for each pass costs a
// page fault per page each time wherever the heap hands it back to the system.
// Two of them, taken in turn: a block is read into one while the text carried from the block
// before stays where it was read, in the other. Each has room for a second block after the
// first, so the carried text and the start of the next block make one text without moving the
// carried part.
struct ScanBuffers {
  static constexpr std::size_t kSize = 2 * kPdfBlockSize;
  ScanBuffers() : data{std::unique_ptr<char[]>(new char[kSize]), std::unique_ptr<char[]>(new char[kSize])} {}
  std::array<std::unique_ptr<char[]>, 2> data;
};

ScanBuffers& SharedBuffers() {
  thread_local ScanBuffers buffers;
  return buffers;
}

// Reads the file block by block and hands each cycle's work text to the pass's searches.
// A file that fits in one block is read once: the later passes go over the block in hand.
// The texts are views into the buffers: nothing is copied but the start of a block that
// follows carried text, up to its cut (where the next endobj ends).
class BlockScan {
 public:
  // Only the bytes a read returned are ever looked at, so the buffers need no zero fill
  // (a short file touches only what it fills).
  explicit BlockScan(std::istream& in) : in_(in), buffers_(SharedBuffers()) {}

  // Reads one block into the buffer not holding the carried text; its bytes, or nullopt on a
  // read error.
  std::optional<std::string_view> ReadBlock() {
    platform::ProcessMessages();
    if (replaying_) {
      const std::size_t got = replayed_ ? 0 : held_;
      replayed_ = true;
      return std::string_view(buffers_.data[heldIn_].get(), got);
    }
    next_ ^= 1;
    char* block = buffers_.data[next_].get();
    in_.read(block, std::streamsize(kPdfBlockSize));
    const auto got = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) return std::nullopt;
    if (in_.eof()) in_.clear(std::ios::eofbit);
    if (atStart_ && got < kPdfBlockSize) {
      whole_ = true;
      held_ = got;
      heldIn_ = next_;
    }
    atStart_ = false;
    return std::string_view(block, got);
  }

  bool Rewind() {
    if (whole_) {
      replaying_ = true;
      replayed_ = false;
      return true;
    }
    in_.clear();
    in_.seekg(0);
    atStart_ = true;
    return bool(in_);
  }

  // One pass from the current position. The first pass starts with the block in hand (the
  // first one, read for the header test) as its carried text, the others with none.
  // Each work text is the carried text and the next block up to its cut; what follows the
  // cut is carried into the next cycle.
  enum class Start { WithBlockInHand, Empty };
  bool Run(Start start, std::string_view inHand, const std::function<void(std::string_view)>& searches) {
    std::string_view carry = start == Start::WithBlockInHand ? inHand : std::string_view();
    for (;;) {
      const auto got = ReadBlock();
      if (!got) return false;
      const std::string_view block = *got;
      const std::size_t cut = FindCut(block);
      searches(cut == std::string_view::npos ? carry : Joined(carry, block.substr(0, cut)));
      carry = cut == std::string_view::npos ? block : block.substr(cut);
      if (block.empty()) return true;
    }
  }
  bool Run(const std::function<void(std::string_view)>& searches) { return Run(Start::Empty, {}, searches); }

 private:
  // The carried text followed by the start of the block. The carried text ends where its
  // buffer's data ends (it is a block or the end of one), with a block's room after it.
  static std::string_view Joined(std::string_view carry, std::string_view head) {
    if (carry.empty()) return head;
    if (head.empty()) return carry;
    char* end = const_cast<char*>(carry.data() + carry.size());
    std::memcpy(end, head.data(), head.size());
    return std::string_view(carry.data(), carry.size() + head.size());
  }

  std::istream& in_;
  ScanBuffers& buffers_;
  int next_ = 1;           // the buffer of the last read
  bool atStart_ = true;    // the next read starts at the beginning of the file
  bool whole_ = false;     // a buffer holds the whole file (held_ bytes, in heldIn_)
  std::size_t held_ = 0;
  int heldIn_ = 0;
  bool replaying_ = false; // passes after the first take the held block
  bool replayed_ = false;
};

void SetPermissions(std::array<bool, 20>& failed, const std::vector<int>& codes) {
  for (int code : {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17}) failed[code] = false;
  for (int code : codes) failed[code] = true;
}

// Every section for key in text; returns how many, with the last one in last.
int TakeAll(const PdfKey& key, std::string_view text, std::string_view& last) {
  int count = 0;
  PdfSections sections(text, key);
  std::string_view section;
  while (sections.Take(section)) {
    last = section;
    ++count;
  }
  return count;
}

// The outline count rule: the first character after "/Count " (two when it is "-") as a
// number, which passes when non-zero.
bool OutlineCountPasses(std::string_view outline) {
  const std::size_t pos = outline.find("/Count ");
  if (pos == std::string_view::npos) return false;
  std::string_view rest = outline.substr(pos + 7);
  while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= ' ') rest.remove_prefix(1);
  if (rest.empty()) return false;
  const std::string_view digits = rest.substr(0, rest.front() == '-' ? 2 : 1);
  const std::string_view number = digits.front() == '-' ? digits.substr(1) : digits;
  if (number.empty() || number.front() < '0' || number.front() > '9') return false;
  return number.front() != '0';
}

// The search of the object streams for an object, when the file may hold it there: it has
// object streams and is not encrypted (its streams would be encrypted too).
std::optional<ObjectStreamSearch> StreamSearch(bool mayHold, const std::string& objectKey) {
  if (!mayHold) return std::nullopt;
  const auto object = pdf::ParseObjectKey(objectKey);
  if (!object) return std::nullopt;
  return ObjectStreamSearch(*object);
}

// What the scan takes from the trailer, read when the trailer is found: the trailer itself,
// from the start of its work text, would be a copy of most of the file.
struct TrailerKeys {
  void Take(std::string_view text) {
    empty = text.empty();
    root = PdfObjectKey("/Root ", text);
    encrypt = PdfObjectKey("/Encrypt ", text);
  }
  bool Empty() const { return empty; }
  bool empty = true;
  std::string root;     // "1 0 obj" of "/Root 1 0 R"
  std::string encrypt;  // likewise of "/Encrypt"
};

// The size of the file being read, from the open file rather than another walk of its path.
std::optional<std::uintmax_t> OpenFileSize(std::istream& in) {
  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  if (!in || end < 0) return std::nullopt;
  return std::uintmax_t(end);
}

TPDFErrTbl MakeRow(int mediaNo, const std::string& listedName, int code) {
  return TPDFErrTbl{mediaNo, "REPORT\\REPORT.XML", "報告書ファイル名", listedName, code};
}

}  // namespace

std::string PdfFailureMessage(const std::string& listedName) { return listedName + "のチェックに失敗しました。"; }

namespace pdf {

PdfScan ScanPdf(std::istream& in) {
  PdfScan result;
  auto& failed = result.failed;
  BlockScan scan(in);
  const auto first = scan.ReadBlock();
  if (!first) {
    result.status = PdfInspectStatus::ReadFailed;
    return result;
  }
  if (!HasPdfHeader(*first)) {
    failed[18] = true;
    return result;
  }

  // Pass 1: the trailer (or a /Root entry), the encryption dictionary, and whether the file
  // has object streams at all (a catalog or outline without a header of its own may lie in
  // one).
  const PdfKey trailerKey("trailer");
  const PdfKey rootEntryKey("/Root");
  TrailerKeys trailer;
  std::optional<PdfKey> encryptKey;  // kept while the key stays the same: a long key is prepared once
  bool permissionsRead = false;
  bool objectStreams = false;
  auto readPermissions = [&](std::string_view work, const PdfKey& key) {
    std::string_view section;
    if (!PdfSections(work, key).Take(section)) return;
    SetPermissions(failed, ReadPdfPermissions(section));
    permissionsRead = true;
  };
  const bool read1 = scan.Run(BlockScan::Start::WithBlockInHand, *first, [&](std::string_view work) {
    PdfSections trailers(work, trailerKey);
    std::string_view section;
    std::optional<std::string_view> named;  // the last trailer naming a catalog
    while (trailers.Take(section))
      if (Contains(section, "/Root ")) named = section;
    if (named) trailer.Take(*named);
    if (trailer.Empty()) {
      std::string_view last;
      if (TakeAll(rootEntryKey, work, last) > 0) trailer.Take(last);
    }
    std::string encrypt = trailer.encrypt;
    if (encrypt.empty()) encrypt = PdfObjectKey("/Encrypt ", work);
    if (!encrypt.empty()) {
      if (!encryptKey || encryptKey->word.Text() != encrypt)
        encryptKey.emplace(encrypt, pdf::WordStart::ObjectStart);
      readPermissions(work, *encryptKey);
    }
    // Every later pass cuts the file where this one does, and at most once more, after an
    // "endobj": a name no text of this pass holds whole is held whole by none of theirs.
    if (!objectStreams) objectStreams = Contains(work, "/ObjStm");
  });
  if (!read1) {
    result.status = PdfInspectStatus::ReadFailed;
    return result;
  }
  const std::string rootKey = trailer.root;
  if (trailer.Empty() || rootKey.empty()) {
    result.status = PdfInspectStatus::NoCatalog;
    return result;
  }
  // The streams of an encrypted file are encrypted too, and are not read.
  const bool readStreams = objectStreams && !encryptKey.has_value();

  // Pass 2: the catalog object, its header at the start of a line whatever the line ends, and
  // at the same time in the object streams, for a catalog without a header of its own.
  // An encryption dictionary that none of the first pass's work texts held together with the
  // trailer naming it (it lies blocks before the trailer) is looked for here too: an encrypted
  // file does not pass for an open one for where its writer put the dictionary.
  const PdfKey catalogKey(rootKey, pdf::WordStart::ObjectStart);
  std::optional<PdfKey> lateEncryptKey;
  if (const std::string& encrypt = trailer.encrypt; !permissionsRead && !encrypt.empty())
    lateEncryptKey.emplace(encrypt, pdf::WordStart::ObjectStart);
  std::optional<ObjectStreamSearch> catalogStreams = StreamSearch(readStreams, rootKey);
  std::string catalog;
  if (!scan.Rewind() || !scan.Run([&](std::string_view work) {
        std::string_view last;
        if (TakeAll(catalogKey, work, last) > 0) catalog.assign(last);
        if (lateEncryptKey) readPermissions(work, *lateEncryptKey);
        // Once a plain catalog is found, the streams cannot give the one that counts.
        if (catalogStreams && catalog.empty()) catalogStreams->Search(work);
      })) {
    result.status = PdfInspectStatus::ReadFailed;
    return result;
  }
  if (catalog.empty() && catalogStreams && catalogStreams->Found()) catalog = *catalogStreams->Found();

  // Pass 3: the outline object and its count, with a header of its own or else in the object
  // streams, looked for in the same pass.
  if (!Contains(catalog, "/Outlines ")) {
    failed[1] = true;
  } else if (const std::string outlineRef = PdfObjectKey("/Outlines ", catalog); !outlineRef.empty()) {
    const PdfKey outlineKey(outlineRef, pdf::WordStart::ObjectStart);
    std::optional<ObjectStreamSearch> outlineStreams = StreamSearch(readStreams, outlineRef);
    int taken = 0;
    std::string outline;
    if (!scan.Rewind() || !scan.Run([&](std::string_view work) {
          std::string_view last;
          const int n = TakeAll(outlineKey, work, last);
          if (n > 0) outline.assign(last);
          taken += n;
          if (outlineStreams && taken == 0) outlineStreams->Search(work);
        })) {
      result.status = PdfInspectStatus::ReadFailed;
      return result;
    }
    const std::optional<std::string> noCompressed;
    const std::optional<std::string>& compressed = outlineStreams ? outlineStreams->Found() : noCompressed;
    // An outline found nowhere leaves the bookmarks unjudged: no notice.
    if (taken > 0 ? !OutlineCountPasses(outline) : compressed && !OutlineCountPasses(*compressed)) failed[1] = true;
  }
  return result;
}

}  // namespace pdf

PdfInspectOutcome InspectPdf(const std::filesystem::path& path, int mediaNo, const std::string& listedName,
                             const std::string& sizeLimitText, std::vector<TPDFErrTbl>& table) {
  PdfInspectOutcome outcome;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    outcome.status = PdfInspectStatus::CannotOpen;
    return outcome;
  }
  const pdf::PdfScan scan = pdf::ScanPdf(in);
  if (scan.status != PdfInspectStatus::Inspected) {
    outcome.status = scan.status;
    return outcome;
  }

  for (int code : kRowCodes) table.push_back(MakeRow(mediaNo, listedName, scan.failed[code] ? code : 0));
  const auto within = PdfSizeWithinLimit(OpenFileSize(in), sizeLimitText);
  if (!within) {
    outcome.sizeChecked = false;
    return outcome;
  }
  table.push_back(MakeRow(mediaNo, listedName, *within ? 0 : 19));
  return outcome;
}

}  // namespace varnel::engine
