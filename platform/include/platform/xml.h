#pragma once
// libxml2 set-up, done once per process: any spelling of "Shift_JIS" decodes as CP932,
// no network, external entities (DTDs) opened only below the folders the caller allows.
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "platform/export.h"

typedef struct _xmlDoc xmlDoc;

namespace varnel::platform {

class MediumFileReader;

// The largest XML file the parsers take (libxml2 counts a document's bytes in an int).
inline constexpr std::uint64_t kMaxXmlFileBytes = INT_MAX;

VARNEL_PLATFORM_API void InitXml();  // idempotent, thread-safe

// The error text of a declared DTD that is not in its folder; the result lists replace it
// by an explanation of what the user got wrong.
inline constexpr const char* kObjectNotFound = "指定されたオブジェクトは見つかりません。";

struct XmlParseOptions {
  bool loadDtd = true;       // load the external DTD (resolve externals)
  bool validate = true;      // validate on parse
  std::vector<std::filesystem::path> allowedEntityRoots;  // DTDs only below these
};

// Owns one parsed document.
class VARNEL_PLATFORM_API XmlDocument {
 public:
  explicit XmlDocument(xmlDoc* doc = nullptr) : doc_(doc) {}
  ~XmlDocument();
  XmlDocument(XmlDocument&& other) noexcept : doc_(other.doc_) { other.doc_ = nullptr; }
  XmlDocument& operator=(XmlDocument&& other) noexcept;
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;
  xmlDoc* get() const { return doc_; }
  explicit operator bool() const { return doc_ != nullptr; }

 private:
  xmlDoc* doc_;
};

struct XmlParseResult {
  XmlDocument document;      // set when well-formed (even if invalid)
  bool wellFormed = false;
  bool dtdLoaded = false;    // an external or internal DTD was found and read
  bool valid = false;        // wellFormed && dtdLoaded && validated without error
                             // (just wellFormed when validation was not asked for); never
                             // when an external entity was refused
  std::string declaredEncoding;  // as written in the XML declaration ("" when absent)
  std::string errorText;     // the first parser or validity error (UTF-8), for status texts
  bool ok() const { return valid; }
};

// Parses a file. Whitespace-only text nodes are dropped (the parser the rules were
// written for does not keep them).
VARNEL_PLATFORM_API XmlParseResult ParseXmlFile(const std::filesystem::path& file, const XmlParseOptions& options);

// One reading of a file, start to end, through libxml2's reader: a buffer of fixed size is
// filled from file as the reader goes, and each node is freed once passed, so memory stays
// bounded whatever the size of the file. No DTD or other external entity is loaded.
struct XmlStreamResult {
  bool wellFormed = false;
  bool overLimit = false;    // a text, name, comment or nesting beyond the parser's limits
  std::string systemId;      // the DOCTYPE's system identifier (UTF-8); "" when none
  std::string errorText;     // the first error, as ParseXmlFile gives it
};
VARNEL_PLATFORM_API XmlStreamResult StreamXmlFile(MediumFileReader& file, const std::filesystem::path& path);

}  // namespace varnel::platform
