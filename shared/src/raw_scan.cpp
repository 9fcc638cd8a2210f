#include "shared/raw_scan.h"

#include <algorithm>
#include <fstream>
#if !defined(_WIN32)
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>

#  include <cerrno>
#endif
#include <functional>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/cp932.h"
#include "platform/hooks.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"
#include "raw_entities.h"

namespace varnel::shared {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// A reference's name longer than this is taken as no reference.
constexpr std::size_t kMaxReferenceName = 256;

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

enum class BlockRead { Read, NotOpened, Failed };

// Reads the file block by block, the window messages let through once per block; visit
// gets each block's bytes and whether it is the last, and returns true to stop. The open
// itself tells whether the file is there; only a file that cannot be opened is asked after.
BlockRead ForEachBlock(const fs::path& file, std::size_t blockSize,
                       const std::function<bool(std::string_view, bool)>& visit) {
  // A small file needs no block of the full size: one a byte longer than the file tells
  // its end at the first read. Only the bytes read are ever looked at.
  std::size_t size = blockSize == 0 ? 1 : blockSize;
#if !defined(_WIN32)
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return BlockRead::NotOpened;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) < size) {
    size = static_cast<std::size_t>(st.st_size) + 1;
  }
  const std::unique_ptr<char[]> block(new char[size]);
  for (;;) {
    // A block is filled to its end unless the file ends first.
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(fd, block.get() + got, size - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return BlockRead::Failed;
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
#else
  std::ifstream in(file, std::ios::binary);
  if (!in) return BlockRead::NotOpened;
  std::error_code ec;
  const std::uintmax_t fileSize = fs::file_size(file, ec);
  if (!ec && fileSize < size) size = static_cast<std::size_t>(fileSize) + 1;
  const std::unique_ptr<char[]> block(new char[size]);
  for (;;) {
    in.read(block.get(), static_cast<std::streamsize>(size));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return BlockRead::Failed;
#endif
    platform::ProcessMessages();
    const bool atEnd = got < size;
    if (visit(std::string_view(block.get(), got), atEnd) || atEnd) return BlockRead::Read;
  }
}

// What a scan of a file that could not be opened says: no file when there is none.
RawScanStatus NotOpened(const fs::path& file) {
  return Exists(file) ? RawScanStatus::ReadFailed : RawScanStatus::NoFile;
}

// The first kMaxRawValueBytes of a longer value, in whole characters (CP932 bytes, or
// UTF-8); the value holds at least one byte past the cap.
std::string AtTheCap(std::string_view value, bool utf8) {
  if (!utf8) return std::string(platform::CutCp932Bytes(value, kMaxRawValueBytes));
  std::size_t end = kMaxRawValueBytes;
  while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;  // inside a character
  return std::string(value.substr(0, end));
}

// The "<name>" tags of a CP932 byte stream and the value after each, in one pass whatever
// the blocks. A value is the element's text as an XML reader gives it: the text after the
// tag, its references read (raw::Entities: the file's own entities are those its internal
// subset declares before), and the content of CDATA sections, up to the next tag; comments
// and processing instructions inside it are passed over. Tags are not looked for inside comments, CDATA
// sections and processing instructions. Only a tag being read (at most the longest tag), the
// start of a markup (at most "![CDATA[") and the value being collected (at most the cap) are
// kept. "<", ">", "]", "-" and "?" are never CP932 trail bytes, so a byte scan is safe.
class TagStream {
 public:
  using OnValue = std::function<bool(std::size_t, std::string)>;

  explicit TagStream(std::vector<std::string> tags) : tags_(std::move(tags)) {
    for (const std::string& tag : tags_) longest_ = std::max(longest_, tag.size());
  }

  // onValue(tag index, value) for every value closed by a tag (or cut at the cap); it returns
  // true to stop, and so does Feed then.
  bool Feed(std::string_view bytes, const OnValue& onValue) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      switch (lex_) {
        case Lex::Text: {
          const std::size_t lt = bytes.find('<', i);
          const std::size_t end = lt == std::string_view::npos ? bytes.size() : lt;
          if (CollectText(bytes.substr(i, end - i), onValue)) return true;
          if (lt == std::string_view::npos) return false;
          if (EndReference(onValue)) return true;
          lex_ = Lex::Markup;
          markup_.clear();
          i = lt + 1;
          break;
        }
        case Lex::Markup:
          if (Markup(bytes[i], onValue)) return true;
          if (lex_ != Lex::Tag && lex_ != Lex::Declaration) ++i;  // a tag or declaration takes the byte again
          break;
        case Lex::Declaration:
          Declaration(bytes[i++]);
          break;
        case Lex::Tag: {
          // The bytes up to the next "<" or ">" go in at once, as far as a tag sought can reach.
          const std::size_t room = std::min(longest_ - std::min(longest_, candidate_.size()), bytes.size() - i);
          std::size_t plain = 0;
          while (plain < room && bytes[i + plain] != '<' && bytes[i + plain] != '>') ++plain;
          if (plain > 0) {
            candidate_.append(bytes.substr(i, plain));
            i += plain;
            if (candidate_.size() >= longest_) lex_ = Lex::Text;  // no tag sought: the rest is passed over
            break;
          }
          const char c = bytes[i++];
          if (c == '<') {
            lex_ = Lex::Markup;
            markup_.clear();
            break;
          }
          candidate_ += c;
          if (c == '>') {
            const auto hit = std::find(tags_.begin(), tags_.end(), candidate_);
            if (hit != tags_.end()) {
              collecting_ = static_cast<std::size_t>(hit - tags_.begin());
              value_.clear();
            }
            lex_ = Lex::Text;
          } else if (candidate_.size() >= longest_) {
            lex_ = Lex::Text;  // no tag sought: the rest of it is passed over
          }
          break;
        }
        case Lex::Comment:
        case Lex::CData:
        case Lex::Pi:
          if (Section(bytes, i, onValue)) return true;
          break;
      }
    }
    return false;
  }

  // At the end of the file: the tag whose value was still open (kNone when none) and it.
  std::size_t OpenTag() const { return collecting_; }
  std::string TakeOpenValue() {
    if (lex_ == Lex::CData) value_.append(held_, ']');  // a section the file ends inside
    if (inReference_) value_ += "&" + reference_;
    inReference_ = false;
    return std::move(value_);
  }

 private:
  enum class Lex {
    Text,     // content, and the value when one is collected
    Markup,   // after "<", until it is clear whether a comment or CDATA section opens
    Tag,      // a tag that may still be one of the tags sought
    Declaration,  // "<!" and a name, up to its ">" (or the DOCTYPE's "["): an entity's is kept
    Comment,  // up to "-->"
    CData,    // up to "]]>": its content is text
    Pi,       // up to "?>"
  };

  // Adds text to the value being collected; a value past the cap ends there (a byte after it
  // tells where its last character ends), and the rest of it is passed over.
  bool Collect(std::string_view text, const OnValue& onValue) {
    if (collecting_ == kNone || text.empty()) return false;
    const std::size_t room = kMaxRawValueBytes - value_.size();
    if (text.size() <= room) {
      value_.append(text);
      return false;
    }
    value_.append(text.substr(0, room + 1));
    const std::size_t tag = collecting_;
    collecting_ = kNone;
    std::string value = AtTheCap(value_, false);
    value_.clear();
    return onValue(tag, std::move(value));
  }

  // Text of the value with its references read; a reference cut by the block's end is
  // completed by the next block.
  bool CollectText(std::string_view text, const OnValue& onValue) {
    for (std::size_t pos = 0; pos < text.size();) {
      if (collecting_ == kNone) {
        inReference_ = false;
        return false;
      }
      if (!inReference_) {
        const std::size_t amp = text.find('&', pos);
        const std::size_t end = amp == std::string_view::npos ? text.size() : amp;
        if (Collect(text.substr(pos, end - pos), onValue)) return true;
        if (amp == std::string_view::npos) return false;
        inReference_ = true;
        reference_.clear();
        pos = amp + 1;
        continue;
      }
      const std::size_t semi = text.find(';', pos);
      const std::size_t end = std::min(semi, text.size());
      reference_.append(text.substr(pos, end - pos));
      pos = end;
      if (reference_.size() > kMaxReferenceName) {
        if (EndReference(onValue)) return true;  // no reference: as written
        continue;
      }
      if (semi == std::string_view::npos) return false;
      ++pos;
      inReference_ = false;
      std::string read;
      if (!entities_.ResolveReference(reference_, read, kMaxRawValueBytes - value_.size())) read = "&" + reference_ + ";";
      if (Collect(read, onValue)) return true;
    }
    return false;
  }

  // A reference that markup (or its length) ends before its ";" is no reference: as written.
  bool EndReference(const OnValue& onValue) {
    if (!inReference_) return false;
    inReference_ = false;
    return Collect("&" + reference_, onValue);
  }

  // A declaration's bytes, up to its ">" outside quotes; an entity's is read at its end. The
  // DOCTYPE ends at its internal subset's "[", whose declarations come as markup of their own.
  void Declaration(char c) {
    if (quote_ != 0) {
      if (c == quote_) quote_ = 0;
    } else if (c == '"' || c == '\'') {
      quote_ = c;
    } else if (c == '>' || c == '[') {
      if (c == '>' && declaration_.size() <= kMaxRawValueBytes) entities_.Declare(declaration_);
      declaration_.clear();
      lex_ = Lex::Text;
      return;
    }
    if (declaration_.size() <= kMaxRawValueBytes) declaration_ += c;
  }

  // The value being collected ends at a tag.
  bool EndValue(const OnValue& onValue) {
    if (EndReference(onValue)) return true;
    if (collecting_ == kNone) return false;
    const std::size_t tag = collecting_;
    collecting_ = kNone;
    return onValue(tag, std::exchange(value_, std::string()));
  }

  // One byte after "<": what opens there. A comment, CDATA section or PI keeps the value
  // being collected open; any other markup is a tag, which ends it.
  bool Markup(char c, const OnValue& onValue) {
    static constexpr std::string_view kComment = "!--", kCData = "![CDATA[";
    if (markup_.empty() && c == '?') return Open(Lex::Pi);
    markup_ += c;
    if (markup_ == kComment) return Open(Lex::Comment);
    if (markup_ == kCData) return Open(Lex::CData);
    if (kComment.starts_with(markup_) || kCData.starts_with(markup_)) return false;
    if (markup_.size() == 2 && markup_[0] == '!') {
      lex_ = Lex::Declaration;
      declaration_ = "!";
      quote_ = 0;
      return EndValue(onValue);
    }
    markup_.pop_back();
    candidate_ = "<" + markup_;
    lex_ = Lex::Tag;
    return EndValue(onValue);
  }

  bool Open(Lex section) {
    lex_ = section;
    held_ = 0;
    return false;
  }

  // Through a comment, CDATA section or PI from bytes[i]: up to its closing mark (the mark's
  // repeated byte, held back until it is clear whether the mark is complete, then ">").
  bool Section(std::string_view bytes, std::size_t& i, const OnValue& onValue) {
    const char repeated = lex_ == Lex::CData ? ']' : lex_ == Lex::Comment ? '-' : '?';
    const std::size_t marks = lex_ == Lex::Pi ? 1 : 2;
    const bool text = lex_ == Lex::CData;
    if (held_ == 0) {
      const std::size_t at = bytes.find(repeated, i);
      const std::size_t end = at == std::string_view::npos ? bytes.size() : at;
      if (text && Collect(bytes.substr(i, end - i), onValue)) return true;
      i = end;
      if (at == std::string_view::npos) return false;
      held_ = 1;
      ++i;
      return false;
    }
    const char c = bytes[i];
    if (c == repeated) {
      if (held_ < marks) {
        ++held_;
      } else if (text && Collect(std::string_view(&repeated, 1), onValue)) {
        return true;  // a third "]": the first of them is text
      }
      ++i;
      return false;
    }
    if (c == '>' && held_ == marks) {
      lex_ = Lex::Text;
      held_ = 0;
      ++i;
      return false;
    }
    // Not the closing mark: what was held back is content.
    const std::string heldBack(held_, repeated);
    held_ = 0;
    return text && Collect(heldBack, onValue);
  }

  std::vector<std::string> tags_;
  std::size_t longest_ = 0;
  Lex lex_ = Lex::Text;
  std::string markup_;     // after "<", while it may still open a comment or CDATA section
  std::string candidate_;  // from a "<" on, while it can still become a tag
  std::size_t held_ = 0;   // bytes of a section's closing mark seen so far
  std::size_t collecting_ = kNone;
  std::string value_;
  raw::Entities entities_;
  std::string declaration_;  // the declaration being read
  char quote_ = 0;           // ... and the quote it is inside
  bool inReference_ = false;  // after "&" in a value being collected
  std::string reference_;     // ... and the name read since
};

std::string Tag(std::string_view elementName) { return "<" + platform::Utf8ToCp932(elementName) + ">"; }

std::optional<std::string> FirstValue(const fs::path& file, const std::string& tag, std::size_t blockSize,
                                      RawScanStatus* status) {
  std::optional<std::string> value;
  TagStream stream({tag});
  const BlockRead outcome = ForEachBlock(file, blockSize, [&](std::string_view bytes, bool atEnd) {
    if (stream.Feed(bytes, [&](std::size_t, std::string v) {
          value = std::move(v);
          return true;
        })) {
      return true;
    }
    if (atEnd && stream.OpenTag() != kNone) value = stream.TakeOpenValue();  // no "<" after it: to the end
    return false;
  });
  const bool read = outcome == BlockRead::Read;
  *status = outcome == BlockRead::NotOpened ? NotOpened(file)
            : !read                         ? RawScanStatus::ReadFailed
            : value                         ? RawScanStatus::Found
                                            : RawScanStatus::NotFound;
  return read ? value : std::nullopt;
}

// Each distinct tag of the names once, and for each name the index of its tag.
struct NameTags {
  std::vector<std::string> tags;
  std::vector<std::size_t> tagOfName;
};

NameTags DistinctTags(std::span<const std::string> elementNames) {
  NameTags out;
  for (const std::string& name : elementNames) {
    const std::string tag = Tag(name);
    auto at = std::find(out.tags.begin(), out.tags.end(), tag);
    if (at == out.tags.end()) at = out.tags.insert(out.tags.end(), tag);
    out.tagOfName.push_back(static_cast<std::size_t>(at - out.tags.begin()));
  }
  return out;
}

}  // namespace

RawElementText ScanElementText(const fs::path& file, std::string_view elementName, std::size_t blockSize) {
  RawElementText result;
  if (auto value = FirstValue(file, Tag(elementName), blockSize, &result.status)) {
    result.value = platform::Cp932ToUtf8(*value);
  }
  return result;
}

std::optional<std::vector<std::vector<std::string>>> ScanElementTexts(const fs::path& file,
                                                                       std::span<const std::string> elementNames,
                                                                       std::size_t blockSize) {
  std::vector<std::vector<std::string>> values(elementNames.size());
  // A name given twice gets every value twice.
  auto [tags, tagOfName] = DistinctTags(elementNames);
  TagStream stream(tags);
  const BlockRead outcome = ForEachBlock(file, blockSize, [&](std::string_view bytes, bool) {
    stream.Feed(bytes, [&](std::size_t tag, std::string value) {
      const std::string text = platform::Cp932ToUtf8(value);
      for (std::size_t i = 0; i < tagOfName.size(); ++i) {
        if (tagOfName[i] == tag) values[i].push_back(text);
      }
      return false;
    });
    return false;
  });
  if (outcome == BlockRead::NotOpened && NotOpened(file) == RawScanStatus::NoFile) return values;
  if (outcome != BlockRead::Read) return std::nullopt;
  return values;
}

std::vector<RawElementText> ScanFirstElementTexts(const fs::path& file, std::span<const std::string> elementNames,
                                                 std::size_t blockSize) {
  std::vector<RawElementText> results(elementNames.size());
  auto [tags, tagOfName] = DistinctTags(elementNames);
  // The first value of each tag, as FirstValue takes it; the read ends when every tag has one.
  std::vector<std::optional<std::string>> first(tags.size());
  std::size_t open = tags.size();
  TagStream stream(tags);
  const BlockRead outcome = ForEachBlock(file, blockSize, [&](std::string_view bytes, bool atEnd) {
    if (stream.Feed(bytes, [&](std::size_t tag, std::string value) {
          if (!first[tag]) {
            first[tag] = std::move(value);
            --open;
          }
          return open == 0;
        })) {
      return true;
    }
    if (atEnd && stream.OpenTag() != kNone && !first[stream.OpenTag()]) first[stream.OpenTag()] = stream.TakeOpenValue();
    return false;
  });
  const bool read = outcome == BlockRead::Read;
  const RawScanStatus unread = outcome == BlockRead::NotOpened ? NotOpened(file) : RawScanStatus::ReadFailed;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const std::optional<std::string>& value = first[tagOfName[i]];
    results[i].status = !read ? unread : value ? RawScanStatus::Found : RawScanStatus::NotFound;
    if (read && value) results[i].value = platform::Cp932ToUtf8(*value);
  }
  return results;
}

bool HasDtdVersionElement(const fs::path& file) {
  RawScanStatus status;
  return FirstValue(file, Tag("DTDバージョン"), kElementBlock, &status).has_value();
}

namespace {

// The end of a UTF-8 text that holds its last n characters (all of it when it has fewer).
std::string_view LastCharacters(std::string_view utf8, std::size_t n) {
  std::size_t at = utf8.size();
  while (n > 0 && at > 0) {
    --at;
    if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80) --n;
  }
  return utf8.substr(at);
}

}  // namespace

std::optional<bool> ContainsRawText(const fs::path& file, std::string_view text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  if (text.empty()) return false;
  const std::size_t n = platform::Utf8ToUtf32(text).size();
  std::string carry;
  std::string block(kElementBlock, '\0');
  for (;;) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) return false;
    // Each block is converted on its own: a character cut by the boundary is lost. The
    // conversion gives whole characters only, so the last n of them carry over as text.
    const std::string searched = carry + platform::Cp932ToUtf8(std::string_view(block.data(), got));
    if (searched.find(text) != std::string::npos) return true;
    carry = LastCharacters(searched, n);
  }
}

std::optional<QuotedValue> ScanQuotedValue(const fs::path& file, const QuotedValueScan& scan) {
  // The text read so far is kept from base on only: the tail a key may still begin in, and
  // from the opening quote of the deciding key on while its value is being read.
  std::string text;   // UTF-8 with convertEachBlock, else CP932
  std::string upper;  // text ASCII-upper-cased, with ignoreKeyCase
  std::size_t base = 0;
  const std::string& haystack = scan.ignoreKeyCase ? upper : text;
  std::size_t overlap = 0;
  for (const std::string_view key : scan.keys) overlap = std::max(overlap, key.empty() ? 0 : key.size() - 1);
  std::vector<std::size_t> keyAt(scan.keys.size(), kNone);  // offsets in the whole text
  std::size_t searchedTo = 0;
  std::size_t deciding = kNone;
  std::size_t quoteFrom = 0;   // where the opening quote is still looked for
  std::size_t open = kNone;    // the opening quote
  std::size_t closeFrom = 0;   // where the closing quote is still looked for
  std::optional<QuotedValue> result;
  const auto finish = [&](std::string value, bool closed) {
    result = QuotedValue{scan.convertEachBlock ? std::move(value) : platform::Cp932ToUtf8(value), closed};
    return true;
  };
  const bool read = BlockRead::Read == ForEachBlock(file, scan.blockSize, [&](std::string_view bytes, bool atEnd) {
    const std::string added = scan.convertEachBlock ? platform::Cp932ToUtf8(bytes) : std::string(bytes);
    text += added;
    if (scan.ignoreKeyCase) upper += platform::AsciiUpperCase(added);
    // Each key's first place: only the new text (and the key's length before it) is searched.
    for (std::size_t i = 0; i < scan.keys.size(); ++i) {
      const std::string_view key = scan.keys[i];
      if (keyAt[i] != kNone || key.empty()) continue;
      const std::size_t from = std::max(base, searchedTo > key.size() - 1 ? searchedTo - (key.size() - 1) : 0);
      const std::size_t at = haystack.find(key, from - base);
      if (at != std::string::npos) keyAt[i] = base + at;
    }
    searchedTo = base + text.size();
    // The first key (in the keys' order) found so far decides; its value may still be coming.
    std::size_t first = kNone;
    for (std::size_t i = 0; i < keyAt.size() && first == kNone; ++i) {
      if (keyAt[i] != kNone) first = i;
    }
    if (first == kNone) {
      if (atEnd) return true;
    } else {
      if (first != deciding) {
        deciding = first;
        quoteFrom = keyAt[first] + scan.keys[first].size();
        open = kNone;
      }
      if (open == kNone) {
        const std::size_t at = text.find('"', quoteFrom - base);
        if (at == std::string::npos) {
          quoteFrom = searchedTo;
          if (atEnd) return true;
        } else {
          open = base + at;
          closeFrom = open + 1;
        }
      }
      if (open != kNone) {
        const std::size_t at = text.find('"', closeFrom - base);
        const std::size_t length = (at == std::string::npos ? searchedTo : base + at) - open - 1;
        const std::string_view value = std::string_view(text).substr(open + 1 - base, length);
        // A value past the cap ends there, as one the file ends inside.
        if (length > kMaxRawValueBytes) return finish(AtTheCap(value, scan.convertEachBlock), false);
        if (at != std::string::npos || atEnd) return finish(std::string(value), at != std::string::npos);
        closeFrom = searchedTo;
      }
    }
    const std::size_t tail = searchedTo - std::min(searchedTo, overlap);
    const std::size_t keep = std::max(base, open != kNone ? std::min(tail, open) : tail);
    text.erase(0, keep - base);
    if (scan.ignoreKeyCase) upper.erase(0, keep - base);
    base = keep;
    return scan.headBytes != 0 && searchedTo >= scan.headBytes;
  });
  if (!read) return std::nullopt;
  return result;
}

std::string ScanDoctypeDtd(const fs::path& file, std::size_t headBytes) {
  const auto named = ScanQuotedValue(
      file, QuotedValueScan{{"!DOCTYPE"}, true, false, headBytes != 0 ? headBytes : kQuotedValueBlock, headBytes});
  if (!named || !named->closed) return {};
  const std::string name = platform::AsciiUpperCase(platform::Trim(named->value));
  return name.find(".DTD") != std::string::npos ? name : std::string();
}

std::optional<QuotedValue> ScanDtdVersion(const fs::path& file) {
  return ScanQuotedValue(file, QuotedValueScan{{"DTD_VERSION"}, true, true, kQuotedValueBlock});
}

std::string DtdVersionOf(const fs::path& file, bool photoFile, bool unclosedCounts) {
  if (const auto version = ScanDtdVersion(file); version && (version->closed || unclosedCounts)) return version->value;
  return photoFile && HasDtdVersionElement(file) ? "1" : "?";
}

}  // namespace varnel::shared
