#pragma once
// libxml2 set-up, done once per process: any spelling of "Shift_JIS" decodes as CP932,
// no network, external entities (DTDs) opened only below the folders the caller allows.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "platform/export.h"

typedef struct _xmlDoc xmlDoc;

namespace varnel::platform {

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

}  // namespace varnel::platform
