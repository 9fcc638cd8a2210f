/*
 * Keeps XML parses and element name sets in memory for later callers that ask about the same file.
 * Both stores are lists keyed by the file's identity, size and write time, each with its own
 * mutex, so a file that changed in any of these no longer matches. KeepParse stores a parse and
 * TakeParse moves it out, once; KeepElementNames stores a set that KeptElementNames can share out
 * repeatedly. The file's state is read outside the mutexes.
 */
#include "platform/kept_parse.h"

#include <libxml/tree.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <vector>

#include "platform/cp932.h"
#include "platform/regular_file.h"
#include "platform/upper_case.h"

namespace varnel::platform {

namespace {

namespace fs = std::filesystem;

struct FileState {
  FileIdentity identity;
  std::uintmax_t size = 0;
  fs::file_time_type time;
  bool operator==(const FileState&) const = default;
};

// Nullopt if any of the three cannot be had, so a file is neither kept nor found on partial data.
std::optional<FileState> StateOf(const fs::path& file) {
  const auto identity = IdentityOf(file);
  if (!identity) return std::nullopt;
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  const auto time = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return FileState{*identity, size, time};
}

struct Kept {
  FileState file;
  KeptParse parse;
};

std::mutex gMutex;
std::vector<Kept> gKept;

struct KeptNames {
  FileState file;
  std::shared_ptr<const ElementNames> names;
};

// A run asks for the names of a few management files after their checks.
constexpr std::size_t kKeptNameFiles = 16;
std::mutex gNamesMutex;
std::vector<KeptNames> gNames;  // the oldest first

constexpr std::string_view kXmlDeclaration = "<?xml";

std::string FirstBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(kXmlDeclaration.size(), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the declaration makes read fail; gcount then tells what was there, so a
  // 3-byte file yields 3 bytes.
  bytes.resize(in ? bytes.size() : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

}  // namespace

void KeepParse(const fs::path& file, KeptParse parse) {
  const auto state = StateOf(file);
  if (!state) return;
  const std::lock_guard lock(gMutex);
  std::erase_if(gKept, [&](const Kept& k) { return k.file == *state; });
  gKept.push_back({*state, std::move(parse)});
}

std::optional<KeptParse> TakeParse(const fs::path& path, bool wholeTree) {
  {
    // Without a parse that could be handed over, the file is not even looked at.
    const std::lock_guard lock(gMutex);
    if (std::none_of(gKept.begin(), gKept.end(), [&](const Kept& k) { return !wholeTree || k.parse.wholeTree; })) {
      return std::nullopt;
    }
  }
  const auto state = StateOf(path);
  if (!state) return std::nullopt;
  // The lock was given up meanwhile, so the search starts afresh: another thread may have taken
  // the entry.
  const std::lock_guard lock(gMutex);
  for (auto it = gKept.begin(); it != gKept.end(); ++it) {
    if (it->file != *state) continue;
    // The entry stays kept for a caller that does not ask for the whole tree.
    if (wholeTree && !it->parse.wholeTree) return std::nullopt;
    KeptParse taken = std::move(it->parse);
    gKept.erase(it);
    return taken;
  }
  return std::nullopt;
}

void DropKeptParses() {
  // Declared before the lock, so the swapped-out parses are destroyed after the mutex is released.
  std::vector<Kept> gone;
  const std::lock_guard lock(gMutex);
  gone.swap(gKept);
}

std::optional<ElementNames> RawScannableNames(const XmlParseResult& parse, const XmlOutline& outline,
                                              std::string_view firstBytes) {
  if (!parse.wellFormed || parse.incomplete || parse.overLimit || parse.timedOut || !parse.document) return std::nullopt;
  // An ASCII start declaring Shift_JIS is read as CP932 by the parse, as the raw scans read it.
  if (!firstBytes.starts_with(kXmlDeclaration) || AsciiUpperCase(parse.declaredEncoding) != "SHIFT_JIS") {
    return std::nullopt;
  }
  const xmlDtd* subset = xmlGetIntSubset(parse.document.get());
  // Declarations inside the document, such as entities, can bring in elements that the raw bytes
  // do not spell out in place.
  if (subset != nullptr && subset->children != nullptr) return std::nullopt;
  const xmlNode* root = xmlDocGetRootElement(parse.document.get());
  if (root == nullptr || root->name == nullptr || outline.TopName() != reinterpret_cast<const char*>(root->name)) {
    return std::nullopt;  // not this parse's outline
  }
  ElementNames names(outline.Names().begin(), outline.Names().end());
  names.emplace(outline.TopName());
  return names;
}

bool RawScanMayFind(const ElementNames& held, std::string_view name) {
  // The name takes the round trip through CP932 so that it is spelled as text decoded from a CP932
  // file would be.
  return held.contains(Cp932ToUtf8(Utf8ToCp932(name)));
}

void KeepElementNames(const fs::path& file, const XmlParseResult& parse, const XmlOutline& outline) {
  auto names = RawScannableNames(parse, outline, FirstBytes(file));
  if (!names) return;
  const auto state = StateOf(file);
  if (!state) return;
  auto kept = std::make_shared<const ElementNames>(std::move(*names));
  const std::lock_guard lock(gNamesMutex);
  // Erased first, so that keeping the same file state again replaces its entry and does not push
  // out another at the limit of 16.
  std::erase_if(gNames, [&](const KeptNames& k) { return k.file == *state; });
  if (gNames.size() >= kKeptNameFiles) gNames.erase(gNames.begin());
  gNames.push_back({*state, std::move(kept)});
}

std::shared_ptr<const ElementNames> KeptElementNames(const fs::path& path) {
  {
    const std::lock_guard lock(gNamesMutex);
    if (gNames.empty()) return nullptr;
  }
  const auto state = StateOf(path);
  if (!state) return nullptr;
  const std::lock_guard lock(gNamesMutex);
  for (const KeptNames& k : gNames) {
    // The caller's shared pointer keeps the set alive even after its entry is dropped.
    if (k.file == *state) return k.names;
  }
  return nullptr;
}

}  // namespace varnel::platform
