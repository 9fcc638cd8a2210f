#pragma once
// libxml2 set-up, done once per process: any spelling of "Shift_JIS" decodes as CP932,
// no network, external entities (DTDs) opened only below the folders the caller allows.
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "platform/export.h"

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlError xmlError;

namespace varnel::platform {

class MediumFileReader;
class XmlOutline;

// What one parse reads, whatever the file: beyond these it stops, in bounded time and
// memory, and tells the file as over the limits.
// The largest XML file the parsers take; its size is tested before anything is read.
inline constexpr std::uint64_t kMaxXmlFileBytes = INT_MAX;
// Attributes on one element, and attributes a DTD declares for one element: libxml2's work
// on an element grows with the square of either (its duplicate test, its defaults, its
// validation), and no element of a deliverable has more than a few.
inline constexpr std::size_t kMaxXmlAttributes = 64;
// libxml2's own limit on one text, comment, PI, CDATA section or name-free stretch
// (XML_MAX_TEXT_LENGTH); a longer run of blanks would be held whole before libxml2 noticed.
inline constexpr std::size_t kMaxXmlText = 10'000'000;
// A DTD larger than this is not read (the DTDs of the standards are a few kilobytes).
inline constexpr std::uint64_t kMaxXmlDtdBytes = 16u << 20;
// The text that references to the document's own entities stand for, in its content and
// its attribute values, each reference counted in full: a reader of the tree expands them,
// and a parse that builds no tree reads an entity's text anew at each reference, so a
// small file could otherwise stand for gigabytes. Deliverables declare no entities.
inline constexpr std::uint64_t kMaxXmlEntityText = 10'000'000;
// References to the document's own entities (not the five predefined ones nor character
// references), in its content and attribute values: each costs the parser a lookup, a
// streamed parse reads the entity's text anew, and one in an attribute is a node of the
// tree. Ten million references to a one-letter entity stay within the text above and
// would cost a gigabyte and many seconds; they are counted as the file streams in.
inline constexpr std::uint64_t kMaxXmlEntityReferences = 100'000;
// Elements of one file. The tree of a parse holds a node of about 128 bytes for every
// element and every text, so a file of millions of small elements would stand for gigabytes
// and take its time before any check saw it. The largest management files the standards
// allow are the photo files: 50,000 photos hold about 1.1 million elements with every
// optional element written, and twice that is allowed.
inline constexpr std::uint64_t kMaxXmlElements = 2'000'000;
// The tree of a file within the limits needs at most this many times the file's size, or
// kXmlTreeAllowance, whichever is more (a small file passes whatever its shape): estimated
// from its elements, attributes and texts as it streams, against the bytes read so far. A
// photo file's tree is about 6 times its size.
inline constexpr std::uint64_t kMaxXmlTreeFactor = 8;
inline constexpr std::uint64_t kXmlTreeAllowance = 16u << 20;
// Particles (element names and #PCDATA) of one element's content model, and of all of a
// document's DTD together: libxml2 compiles a model into an automaton in time that grows
// far faster than its particles. The standards' DTDs have a few dozen per element and a
// few hundred in all.
inline constexpr std::size_t kMaxXmlModelParticles = 128;
inline constexpr std::size_t kMaxXmlDtdParticles = 4096;

struct XmlLimits {
  std::uint64_t maxFileBytes = kMaxXmlFileBytes;
  std::size_t maxAttributes = kMaxXmlAttributes;
  std::size_t maxBlankRun = kMaxXmlText;
  std::size_t maxText = kMaxXmlText;  // comments, PIs, CDATA sections (and texts, streamed)
  std::uint64_t maxDtdBytes = kMaxXmlDtdBytes;
  std::uint64_t maxEntityText = kMaxXmlEntityText;
  std::uint64_t maxEntityReferences = kMaxXmlEntityReferences;
  std::size_t maxModelParticles = kMaxXmlModelParticles;
  std::size_t maxDtdParticles = kMaxXmlDtdParticles;
  std::uint64_t maxElements = kMaxXmlElements;
  std::uint64_t maxTreeFactor = kMaxXmlTreeFactor;
  std::uint64_t treeAllowance = kXmlTreeAllowance;
};

// The error text of a file beyond the limits (or whose parse ran out of memory); too many
// elements are a file too large.
inline constexpr const char* kXmlOverLimitText =
    "XMLファイルが大きすぎるか、要素の入れ子が深すぎるか、属性が多すぎるため読み込めません。";
// The error text of a DTD beyond its size limit.
inline constexpr const char* kDtdOverLimitText = "DTDファイルが大きすぎるため読み込めません。";

VARNEL_XML_API void InitXml();  // idempotent, thread-safe

// Routes libxml2's structured errors of this thread to sink while the scope lives (the one
// of an enclosing scope again after it): one handler signature for libxml2 2.9, whose
// errors are not const, and for 2.12 and later.
class VARNEL_XML_API XmlErrorScope {
 public:
  using Sink = void (*)(void* data, const xmlError* error);
  XmlErrorScope(void* data, Sink sink);
  ~XmlErrorScope();
  XmlErrorScope(const XmlErrorScope&) = delete;
  XmlErrorScope& operator=(const XmlErrorScope&) = delete;

 private:
  static void Route(const XmlErrorScope* scope);  // nullptr: no handler
  void* data_;
  Sink sink_;
  XmlErrorScope* outer_;
};

// The reason of one libxml2 error as the parsers tell it: "(12行目) " and the text of
// CheckFile\XmlParserMsg.CSV with the error's parts in place (platform/xml_reasons.h).
VARNEL_XML_API std::string XmlErrorText(const xmlError& error);

// The error text of a declared DTD that is not in its folder; the result lists replace it
// by an explanation of what the user got wrong.
inline constexpr const char* kObjectNotFound = "指定されたオブジェクトは見つかりません。";

struct XmlParseOptions {
  bool loadDtd = true;       // load the external DTD (resolve externals)
  bool validate = true;      // validate on parse
  std::vector<std::filesystem::path> allowedEntityRoots;  // DTDs only below these
  XmlLimits limits;
  // When set, the content of the document element goes into this outline as it is read, and
  // each child element's content leaves the tree once the child was validated: the document
  // then holds the document element and its child elements, empty. A large file is walked
  // so without its tree ever being whole. (A document whose DTD gives IDs or references
  // keeps its tree: those are validated at its end.)
  XmlOutline* outline = nullptr;
  // With an outline: the tree is kept whole and the outline made of it at the end, for a
  // file small enough that one parse may serve a reader of its tree and one of its outline.
  bool keepTree = false;
  // A parse still reading then is broken off (timedOut): a medium's file that keeps it busy
  // must not hold the run.
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

// Owns one parsed document.
class VARNEL_XML_API XmlDocument {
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

// A parse that any error broke off (a syntax error, a limit, memory that ran out, a read
// error) is not well-formed: it has no document and is never valid.
struct XmlParseResult {
  XmlDocument document;      // set when well-formed (even if invalid)
  bool wellFormed = false;
  bool overLimit = false;    // broken off at a limit (or out of memory): errorText is kXmlOverLimitText
  // Broken off for want of memory or by a read error: nothing is known of the document, the
  // check that asked failed (libxml2 before 2.12 also tells a text node beyond its limit
  // as memory that ran out).
  bool incomplete = false;
  bool timedOut = false;     // broken off at the deadline: nothing is known of the document
  bool dtdLoaded = false;    // an external or internal DTD was found and read
  bool valid = false;        // wellFormed && dtdLoaded && validated without error
                             // (just wellFormed when validation was not asked for); never
                             // when an external entity was refused
  std::string declaredEncoding;  // as written in the XML declaration ("" when absent)
  std::string systemId;      // the DOCTYPE's system identifier (UTF-8); "" when none
  int externalLoads = 0;     // the external files the parse asked for, its DTD and any entity
  std::string errorText;     // the first parser or validity error (UTF-8), for status texts
  bool ok() const { return valid; }
};

// Parses a file, read from the file in chunks after its size was tested. Whitespace-only
// text nodes are dropped (the parser the rules were written for does not keep them).
VARNEL_XML_API XmlParseResult ParseXmlFile(const std::filesystem::path& file, const XmlParseOptions& options);
// The same parse of file as if it lay at documentPath: its DOCTYPE resolves against that path,
// so a file is checked against DTDs placed elsewhere without a copy of it beside them.
VARNEL_XML_API XmlParseResult ParseXmlFileAs(const std::filesystem::path& file, const std::filesystem::path& documentPath,
                                             const XmlParseOptions& options);

// Every byte the parse reads, in order: what a copy of the file read takes.
using XmlBytesRead = std::function<void(std::string_view bytes)>;
// The same parse of a file already open (a medium's, whose size was tested), as if it lay at
// documentPath: its DOCTYPE resolves against that path. Every byte read goes to copy as well.
VARNEL_XML_API XmlParseResult ParseXmlFile(MediumFileReader& file, const std::filesystem::path& documentPath,
                                                std::uint64_t size, const XmlParseOptions& options,
                                                const XmlBytesRead& copy = {});

// One reading of a file, start to end, for its well-formedness and its DOCTYPE: the parser
// builds no tree (only the DOCTYPE's declarations are kept), so memory stays a few
// buffers whatever the size of the file. No DTD or other external entity is loaded.
struct XmlStreamResult {
  bool wellFormed = false;
  bool overLimit = false;    // as XmlParseResult's: errorText is kXmlOverLimitText
  bool incomplete = false;   // as XmlParseResult's
  std::string systemId;      // the DOCTYPE's system identifier (UTF-8); "" when none
  std::string errorText;     // the first error, as ParseXmlFile gives it
};
VARNEL_XML_API XmlStreamResult StreamXmlFile(MediumFileReader& file, const std::filesystem::path& path,
                                                  const XmlLimits& limits = {}, const XmlBytesRead& copy = {});

}  // namespace varnel::platform
