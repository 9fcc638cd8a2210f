#pragma once
// Scans of an XML's raw CP932 bytes, for values wanted before, beside or instead of
// parsing it (large files and files that do not parse are read too): the text of one
// element, every occurrence of several elements, whether a text occurs, and a
// double-quoted value after a key (the DTD version, the DTD of the DOCTYPE). Files are
// read in fixed blocks, once, start to end; the window messages are let through once per
// block. Memory stays a block and the value being read, whatever the file. Texts in and
// out are UTF-8.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::shared {

// The block sizes of the callers.
inline constexpr std::size_t kElementBlock = 1024;         // the main program and the plug-ins
inline constexpr std::size_t kReportElementBlock = 512000; // the report program's element readers
inline constexpr std::size_t kQuotedValueBlock = 16384;    // the DTD version and the DOCTYPE

// A value longer than this is cut there (at a whole character): no element or attribute
// of a deliverable comes near it, and a file holding one cannot make a scan hold it whole.
inline constexpr std::size_t kMaxRawValueBytes = std::size_t(1) << 20;

enum class RawScanStatus { NoFile, ReadFailed, NotFound, Found };

struct RawElementText {
  RawScanStatus status = RawScanStatus::NotFound;
  std::string value;  // its references read, nothing trimmed
};

// Element scans. The searched tag is "<" + name + ">" exactly (no attributes, with case),
// found wherever it lies, across block edges too, but not inside a comment, CDATA section or
// processing instruction; its value is what an XML reader gives as the element's text: the
// text after the tag and the content of CDATA sections up to the next tag, comments and
// processing instructions among them passed over, the predefined entities, character
// references and the entities the file's internal subset declares read as what they stand
// for (an outside entity for nothing, a reference to nothing declared as written). The block size only sets how often the
// window messages are let through.

// The value of the first tag, or what follows it to the end of the file when no tag
// follows.
RawElementText ScanElementText(const std::filesystem::path& file, std::string_view elementName,
                               std::size_t blockSize = kElementBlock);
// Every occurrence of each name, in the order of the names; an occurrence with no tag
// after it before the end of the file has no value. A missing file gives empty lists;
// nullopt when reading failed.
std::optional<std::vector<std::vector<std::string>>> ScanElementTexts(const std::filesystem::path& file,
                                                                       std::span<const std::string> elementNames,
                                                                       std::size_t blockSize = kReportElementBlock);
// ScanElementText of each name, the file read once: what each would give alone.
std::vector<RawElementText> ScanFirstElementTexts(const std::filesystem::path& file,
                                                 std::span<const std::string> elementNames,
                                                 std::size_t blockSize = kElementBlock);
// Whether the text holds "<DTDバージョン>" (element scan, 1024-byte blocks).
bool HasDtdVersionElement(const std::filesystem::path& file);

// Whether the raw text contains text (with case): blocks of 1024 bytes, each converted
// on its own (a double-byte character cut by a block end is lost), the last characters
// of the text searched carried in front of the next block. An empty text is never
// found. Nullopt when the file cannot be opened.
std::optional<bool> ContainsRawText(const std::filesystem::path& file, std::string_view text);

// The text between the first two double quotes after the first key found (keys tried in
// their order, after each block, in the text read so far) until the value is complete or
// the file ends. Of the text read, only a key's length at its end and the value being read
// are kept.
struct QuotedValueScan {
  std::vector<std::string_view> keys;
  bool ignoreKeyCase = false;     // the keys are looked for in the ASCII-upper-cased text
  bool convertEachBlock = false;  // each block converted on its own, else all bytes at the end
  std::size_t blockSize = kQuotedValueBlock;
  std::size_t headBytes = 0;      // the scan ends after the block that reaches so far (0: at the end)
};
struct QuotedValue {
  std::string value;
  bool closed = false;  // false: the file ended (or the cap came) before the closing quote
};
// Nullopt when no key with an opening quote after it was found or the file cannot be read.
std::optional<QuotedValue> ScanQuotedValue(const std::filesystem::path& file, const QuotedValueScan& scan);

// The DTD a file's DOCTYPE names: the first double-quoted text after "!DOCTYPE" (in any
// letter case), blanks around it trimmed, upper-cased; empty when there is none or it names
// no ".DTD" file. The prolog before it is read through like any stretch, not held; with
// headBytes, only the first block of that size is read.
std::string ScanDoctypeDtd(const std::filesystem::path& file, std::size_t headBytes = 0);

// DTD_VERSION="…" in any letter case, each block converted on its own.
std::optional<QuotedValue> ScanDtdVersion(const std::filesystem::path& file);
// The DTD version an edition is looked up by: the DTD_VERSION value (one whose closing
// quote never comes counts only with unclosedCounts); without one "1" for a photo
// management file that holds <DTDバージョン>, else "?".
std::string DtdVersionOf(const std::filesystem::path& file, bool photoFile, bool unclosedCounts);

}  // namespace varnel::shared
