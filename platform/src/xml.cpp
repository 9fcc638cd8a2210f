#include "platform/xml.h"

#include <libxml/encoding.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>
#include <libxml/SAX2.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#if !defined(_WIN32)
#  include <sys/stat.h>
#endif

#include "cp932_chunks.h"
#include "platform/cp932.h"
#include "platform/medium_file.h"
#include "platform/paths.h"
#include "platform/xml_outline.h"
#include "platform/xml_reasons.h"
#include "platform/xml_text.h"
#include "xml_guard.h"

namespace varnel::platform {
namespace fs = std::filesystem;

namespace {

static_assert(kMaxXmlText == XML_MAX_TEXT_LENGTH, "the text limit is libxml2's own");

// What the entity loader may open during the parse running on this thread, and what the
// parse met.
struct ParseState {
  std::vector<fs::path> roots;  // canonical
  fs::path documentFolder;
  XmlLimits limits;
  std::string firstError;
  bool refused = false;    // an entity was not loaded: the document is not whole
  bool stopped = false;    // an error broke the parse off: the document is not whole
  bool overLimit = false;  // ... and that error was a limit of the parser (or of ours)
  bool incomplete = false; // ... and that error was memory that ran out or a read error
  bool timedOut = false;   // ... at the caller's deadline
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  std::size_t textRun = 0; // of the text read since the last markup
  std::string systemId;    // the DOCTYPE's
  int externalLoads = 0;   // asked of the loader, refused ones too
  bool buildTree = true;   // false: the streamed parse, which builds no node
  std::uint64_t entityText = 0;  // what the references met so far stand for
  std::map<const xmlEntity*, std::uint64_t> entityLengths;  // each entity's, expanded
  std::map<const xmlEntity*, std::uint64_t> entityNodes;    // the nodes of each one's content
  std::uint64_t copiedNodes = 0;  // the nodes the references put into the tree
  std::map<std::string, std::size_t, std::less<>> declaredAttributes;  // per element
  std::size_t particles = 0;     // of every content model declared so far
  const xmlParserCtxt* parser = nullptr;  // once created
  XmlOutline* outline = nullptr;  // the outline the document element's content goes into
  const xmlNode* outlinedUpTo = nullptr;  // the last child of the document element in it
};

thread_local ParseState* tCurrentParse = nullptr;
thread_local XmlErrorScope* tErrorScope = nullptr;

void NoteError(ParseState* state, std::string text) {
  if (state && state->firstError.empty()) state->firstError = std::move(text);
}

fs::path Utf8ToPath(std::string_view s) { return fs::path(std::u8string(s.begin(), s.end())); }


fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
}

#if !defined(_WIN32)
// Whether p names a file below root, a real path, through no link: then p is its own real
// path, told by one lstat for each name below root instead of resolving every component.
bool PlainBelow(const fs::path& root, const fs::path& p) {
  auto at = p.begin();
  for (const fs::path& part : root) {
    if (part.empty()) continue;
    if (at == p.end() || *at != part) return false;
    ++at;
  }
  if (at == p.end()) return false;
  fs::path step = root;
  for (; at != p.end(); ++at) {
    if (at->empty() || *at == "." || *at == "..") return false;
    step /= *at;
    struct stat st {};
    if (::lstat(step.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return false;
  }
  return true;
}
#endif

// The real path of p, whose roots are real paths already.
fs::path Canonical(const ParseState& state, const fs::path& p) {
#if !defined(_WIN32)
  for (const fs::path& root : state.roots) {
    if (PlainBelow(root, p)) return p;
  }
#endif
  return Canonical(p);
}

// Turns the loader's URL into a local path; nullopt for any other scheme.
std::optional<fs::path> LocalPathOf(const char* url, const fs::path& base) {
  std::string s(url);
  auto hasScheme = [](const std::string& t) {
    std::size_t colon = t.find(':');
    if (colon == std::string::npos || colon < 2) return false;  // "C:" is a drive, not a scheme
    for (std::size_t i = 0; i < colon; ++i) {
      unsigned char c = static_cast<unsigned char>(t[i]);
      if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.')) return false;
    }
    return true;
  };
  if (s.rfind("file://localhost/", 0) == 0) {
    s = s.substr(16);
  } else if (s.rfind("file:///", 0) == 0) {
    s = s.substr(7);
  } else if (s.rfind("file:/", 0) == 0 && s.rfind("file://", 0) != 0) {
    s = s.substr(5);
  } else if (hasScheme(s)) {
    return std::nullopt;
  }
  if (s.find('%') != std::string::npos) {
    if (char* raw = xmlURIUnescapeString(s.c_str(), 0, nullptr)) {
      s = raw;
      xmlFree(raw);
    }
  }
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  fs::path p = Utf8ToPath(s);
  if (p.is_relative()) p = base / p;
  return p.lexically_normal();
}

// The file to open for p when it lies below an allowed root, looking the part below
// the root up without regard to letter case when the exact spelling is missing.
std::optional<fs::path> AllowedFile(const ParseState& state, const fs::path& p) {
  std::error_code ec;
  // Links in the path are resolved first, so one that leads out of a root is seen as outside.
  const fs::path real = Canonical(state, p);
  for (const fs::path& root : state.roots) {
    if (!IsWithinFolder(root, real)) continue;
    if (fs::is_regular_file(real, ec)) return real;
    std::optional<fs::path> match = FindPathNoCase(root, ToWindowsPath(real.lexically_relative(root)));
    if (!match) continue;
    fs::path found = Canonical(state, *match);
    if (IsWithinFolder(root, found) && fs::is_regular_file(found, ec)) return found;
  }
  return std::nullopt;
}

bool IsInsideRoots(const ParseState& state, const fs::path& p) {
  const fs::path real = Canonical(state, p);
  for (const fs::path& root : state.roots) {
    if (IsWithinFolder(root, real)) return true;
  }
  return false;
}

bool IsUtf8(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[pos]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || pos + n > s.size()) return false;
    for (std::size_t i = 1; i < n; ++i) {
      if ((static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80) return false;
    }
    pos += n;
  }
  return true;
}

// Delivered DTDs are Shift_JIS text without a text declaration; read as UTF-8 (the XML
// default) they would fail on their first Japanese name. A DTD that declares its encoding,
// has a byte-order mark or is valid UTF-8 is left to the parser.
bool NeedsCp932(const std::string& nativePath) {
  std::optional<std::string> bytes = ReadFileBytes(nativePath);
  if (!bytes) return false;
  std::string_view b = *bytes;
  if (b.rfind("\xEF\xBB\xBF", 0) == 0 || b.rfind("\xFF\xFE", 0) == 0 || b.rfind("\xFE\xFF", 0) == 0) return false;
  if (b.rfind("<?xml", 0) == 0) {
    std::size_t end = b.find("?>");
    if (b.substr(0, end).find("encoding") != std::string_view::npos) return false;
  }
  return !IsUtf8(b);
}

xmlParserInputPtr ConfinedLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
  ParseState* state = tCurrentParse;
  if (state == nullptr) {
    // Not one of our parses (for example a style sheet load): the usual loader, no network.
    return xmlNoNetExternalEntityLoader(url, id, ctxt);
  }
  ++state->externalLoads;
  if (url == nullptr) {
    state->refused = true;
    NoteError(state, "外部エンティティの参照先がありません。");
    return nullptr;
  }
  std::optional<fs::path> local = LocalPathOf(url, state->documentFolder);
  std::optional<fs::path> file = local ? AllowedFile(*state, *local) : std::nullopt;
  if (!file) {
    state->refused = true;
    // A DTD that is simply not there gets the text the result lists know and explain.
    const bool missing = local && IsInsideRoots(*state, *local);
    NoteError(state, missing ? std::string(kObjectNotFound) : std::string("外部エンティティを読み込めません: ") + url);
    return nullptr;
  }
  std::error_code ec;
  if (fs::file_size(*file, ec) > state->limits.maxDtdBytes && !ec) {
    state->refused = true;
    NoteError(state, kDtdOverLimitText);
    return nullptr;
  }
  std::string native = PathToUtf8(*file);
  xmlParserInputPtr input = xmlNewInputFromFile(ctxt, native.c_str());
  if (input != nullptr && NeedsCp932(native)) {
    if (xmlCharEncodingHandlerPtr cp932 = xmlFindCharEncodingHandler("CP932")) xmlSwitchInputEncoding(ctxt, input, cp932);
  }
  return input;
}

// libxml2's code for a resource limit, where the library has one (from 2.12); -1 before.
template <typename Errors>
constexpr int ResourceLimitCode() {
  if constexpr (requires { Errors::XML_ERR_RESOURCE_LIMIT; }) {
    return Errors::XML_ERR_RESOURCE_LIMIT;
  } else {
    return -1;
  }
}

// The element depth libxml2 allows without XML_PARSE_HUGE.
constexpr int kLibxmlMaxDepth = 256;

// Before 2.12 libxml2 breaks a parse off at its depth and look-ahead limits with the internal
// error it also gives for faults of its own: the parser's state at the error tells which.
bool AtParserLimit(const xmlParserCtxt* parser) {
  if (parser == nullptr) return false;
  if (parser->nameNr > kLibxmlMaxDepth) return true;
  const xmlParserInput* in = parser->input;
  return in != nullptr && in->base != nullptr && in->cur != nullptr && in->end != nullptr &&
         (in->cur - in->base > XML_MAX_LOOKUP_LIMIT || in->end - in->cur > XML_MAX_LOOKUP_LIMIT);
}

// Whether libxml2 broke the parse off at one of its limits, by the error's code: from 2.12
// a limit has its own code; a name too long has had one all along; memory that ran out
// counts as well (libxml2 before 2.12 also tells a text node too long that way).
bool IsLimitError(const xmlParserCtxt* parser, const xmlError& error) {
  switch (error.code) {
    case XML_ERR_NO_MEMORY:
    case XML_ERR_NAME_TOO_LONG:
      return true;
    case XML_ERR_INTERNAL_ERROR:
      return AtParserLimit(parser);
    default:
      return error.code == ResourceLimitCode<xmlParserErrors>();
  }
}

// Validity errors leave the document whole; any other error that libxml2 counts as fatal,
// and running out of memory anywhere (which libxml2 2.9 tells as a plain error and then
// stops building, or as a validity error while it validates), breaks the parse off.
bool BreaksParseOff(const xmlError& error) {
  if (error.code == XML_ERR_NO_MEMORY) return true;
  if (error.domain == XML_FROM_VALID || error.domain == XML_FROM_DTD) return false;
  return error.level == XML_ERR_FATAL;
}

void StopParse(ParseState* state, bool atLimit, bool incomplete = false) {
  if (state == nullptr || state->stopped) return;
  state->stopped = true;
  state->overLimit = atLimit;
  state->incomplete = incomplete;
}

void CollectError(void* data, const xmlError* error) {
  if (error == nullptr || error->level == XML_ERR_NONE || error->level == XML_ERR_WARNING) return;
  auto* state = static_cast<ParseState*>(data);
  if (BreaksParseOff(*error)) {
    StopParse(state, IsLimitError(state ? state->parser : nullptr, *error), error->code == XML_ERR_NO_MEMORY);
  }
  if (state == nullptr || !state->firstError.empty()) return;  // only the first is told
  NoteError(state, XmlErrorText(*error));
}

// The name in the XML declaration, which the parser moves onto the document at its end.
std::string DeclaredEncoding(xmlDocPtr doc, xmlParserCtxtPtr ctxt) {
  const xmlChar* name = doc ? doc->encoding : nullptr;
  if (name == nullptr) name = ctxt->encoding;
  return name ? reinterpret_cast<const char*>(name) : "";
}

void SilentGeneric(void*, const char*, ...) {}

// The parser the rules were written for keeps no whitespace-only text nodes.
void DropBlankText(xmlNodePtr node) {
  for (xmlNodePtr child = node->children; child != nullptr;) {
    xmlNodePtr next = child->next;
    if (child->type == XML_TEXT_NODE && IsBlankText(child->content)) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    } else if (child->type == XML_ELEMENT_NODE) {
      DropBlankText(child);
    }
    child = next;
  }
}

// Restores the thread's error handlers and loader state on every exit.
class ParseScope {
 public:
  explicit ParseScope(ParseState* state) : errors_(state, [](void* data, const xmlError* error) {
    CollectError(data, error);
  }) {
    tCurrentParse = state;
    xmlSetGenericErrorFunc(nullptr, SilentGeneric);
  }
  ~ParseScope() {
    xmlSetGenericErrorFunc(nullptr, nullptr);
    tCurrentParse = nullptr;
  }
  ParseScope(const ParseScope&) = delete;
  ParseScope& operator=(const ParseScope&) = delete;

 private:
  XmlErrorScope errors_;
};

// The bytes of the file into libxml2, through the guard and the size limit. A read error or
// a limit passed ends the input (libxml2 sees a read error) and breaks the parse off.
struct GuardedInput {
  GuardedInput(MediumFileReader& file, ParseState& state, const XmlBytesRead* copy = nullptr)
      : file(file), state(state), copy(copy), guard(state.limits) {}
  MediumFileReader& file;
  ParseState& state;
  const XmlBytesRead* copy;  // null or empty: no copy
  xml_guard::ByteGuard guard;
  std::uint64_t total = 0;

  static int Read(void* context, char* buffer, int size) {
    auto& in = *static_cast<GuardedInput*>(context);
    if (in.state.stopped) return -1;
    if (in.state.deadline != std::chrono::steady_clock::time_point::max() &&
        std::chrono::steady_clock::now() >= in.state.deadline) {
      in.state.timedOut = true;
      StopParse(&in.state, false, true);
      return -1;
    }
    const long long got = in.file.Read(buffer, static_cast<std::size_t>(std::max(size, 0)));
    if (got < 0) {
      NoteError(&in.state, "ファイルを読み込めません。");
      StopParse(&in.state, false, true);
      return -1;
    }
    in.total += static_cast<std::uint64_t>(got);
    if (in.copy != nullptr && *in.copy && got > 0) (*in.copy)(std::string_view(buffer, static_cast<std::size_t>(got)));
    if (in.total > in.state.limits.maxFileBytes ||
        !in.guard.Feed(std::string_view(buffer, static_cast<std::size_t>(got)))) {
      StopParse(&in.state, true);
      return -1;
    }
    return static_cast<int>(got);
  }
  static int Close(void*) { return 0; }
};

struct CtxtDeleter {
  void operator()(xmlParserCtxtPtr c) const { xmlFreeParserCtxt(c); }
};

// The parser's CP932 handler: decoding by table instead of iconv's two steps per character,
// writing by iconv (which chooses among CP932's duplicate codes). Both stop where iconv stops
// and answer with the codes libxml2's own iconv handler gives, so documents and error texts
// stay the same: 0 all done, -1 output full, -2 invalid bytes at the stop, -3 the chunk ends
// inside a character.
using ChunkConversion = cp932_chunks::Converted (*)(const unsigned char*, std::size_t, unsigned char*, std::size_t);

template <ChunkConversion convert>
int ConvertChunk(unsigned char* out, int* outlen, const unsigned char* in, int* inlen) {
  if (out == nullptr || outlen == nullptr || in == nullptr || inlen == nullptr) {
    if (outlen != nullptr) *outlen = 0;
    return -1;
  }
  const cp932_chunks::Converted r =
      convert(in, static_cast<std::size_t>(std::max(*inlen, 0)), out, static_cast<std::size_t>(std::max(*outlen, 0)));
  *inlen = static_cast<int>(r.consumed);
  *outlen = static_cast<int>(r.produced);
  switch (r.stop) {
    case cp932_chunks::Stop::Done:
      return 0;
    case cp932_chunks::Stop::OutputFull:
      return -1;
    case cp932_chunks::Stop::Invalid:
      return -2;
    case cp932_chunks::Stop::Incomplete:
      break;
  }
  return -3;
}

}  // namespace

void InitXml() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    // Registered under the name the aliases below lead to.
    xmlNewCharEncodingHandler("CP932", ConvertChunk<cp932_chunks::Decode>, ConvertChunk<cp932_chunks::Encode>);
    // Any spelling of Shift_JIS is read as CP932; the document keeps the declared name.
    for (const char* alias : {"Shift_JIS", "SHIFT_JIS", "shift_jis", "Shift-JIS", "SJIS", "x-sjis", "MS_Kanji",
                              "csShiftJIS"}) {
      xmlAddEncodingAlias("CP932", alias);
    }
    xmlSetExternalEntityLoader(ConfinedLoader);
  });
}

XmlDocument::~XmlDocument() {
  if (doc_) xmlFreeDoc(doc_);
}

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept {
  if (this != &other) {
    if (doc_) xmlFreeDoc(doc_);
    doc_ = other.doc_;
    other.doc_ = nullptr;
  }
  return *this;
}

std::string XmlErrorText(const xmlError& error) {
  const auto text = [](const char* part) { return part != nullptr ? std::string(part) : std::string(); };
  std::string message =
      XmlReasonText({error.code, text(error.message), text(error.str1), text(error.str2), text(error.str3), error.int1});
  if (error.line > 0) message = "(" + std::to_string(error.line) + "行目) " + message;
  return message;
}

XmlErrorScope::XmlErrorScope(void* data, Sink sink) : data_(data), sink_(sink), outer_(tErrorScope) {
  tErrorScope = this;
  Route(this);
}

XmlErrorScope::~XmlErrorScope() {
  tErrorScope = outer_;
  Route(outer_);
}

void XmlErrorScope::Route(const XmlErrorScope* scope) {
  if (scope == nullptr) {
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    return;
  }
  // The handler's error is non-const before libxml2 2.12 and const from it on.
  xmlSetStructuredErrorFunc(const_cast<XmlErrorScope*>(scope), [](void* data, auto error) {
    const auto* self = static_cast<const XmlErrorScope*>(data);
    self->sink_(self->data_, error);
  });
}

namespace {

constexpr const char* kXmlParserUnavailable = "XMLパーサを準備できません。";

ParseState NewParseState(const fs::path& absolute, const XmlLimits& limits, const std::vector<fs::path>& roots) {
  ParseState state;
  state.documentFolder = absolute.parent_path();
  state.limits = limits;
  std::error_code ec;
  for (const fs::path& root : roots) state.roots.push_back(Canonical(fs::absolute(root, ec)));
  return state;
}

fs::path Absolute(const fs::path& file) {
  std::error_code ec;
  fs::path absolute = fs::absolute(file, ec);
  return ec ? file : absolute;
}

// What a parse that was broken off, or refused an entity, tells.
std::string ErrorTextOf(const ParseState& state, const char* fallback) {
  if (state.overLimit) return kXmlOverLimitText;
  return state.firstError.empty() ? fallback : state.firstError;
}

}  // namespace

namespace {

// The parse running on this thread (ParseScope set it).
ParseState& StateOf() { return *tCurrentParse; }

// Every text is measured against the text limit as it comes, chunk by chunk, whether the parse
// builds its node (the document parse) or not (the streamed one, which builds nothing but
// the DOCTYPE's declarations): a text beyond it stops both alike.
bool MeasureText(void* parserContext, int length) {
  ParseState& state = StateOf();
  state.textRun += static_cast<std::size_t>(std::max(length, 0));
  if (state.textRun <= state.limits.maxText) return true;
  StopParse(&state, true);
  xmlStopParser(static_cast<xmlParserCtxtPtr>(parserContext));
  return false;
}

// Breaks the parse off at one of the limits the handlers below keep.
void StopAtLimit(void* parserContext) {
  StopParse(&StateOf(), true);
  xmlStopParser(static_cast<xmlParserCtxtPtr>(parserContext));
}

std::uint64_t AddLengths(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// libxml2 refuses entities nested deeper than this (without its "huge" option).
constexpr int kEntityDepth = 40;

// The length of an entity's text with the entities it references expanded, each entity
// measured once and looked through in one pass; nested beyond libxml2's depth it is taken
// as unbounded. A loop (which libxml2 refuses) adds nothing.
std::uint64_t ExpandedLength(ParseState& state, xmlDocPtr doc, xmlEntityPtr entity, int depth) {
  if (entity->content == nullptr) return 0;  // an outside entity: read from its file, once
  const std::string_view text(reinterpret_cast<const char*>(entity->content));
  if (entity->etype != XML_INTERNAL_GENERAL_ENTITY) return text.size();
  const auto [known, added] = state.entityLengths.try_emplace(entity, 0);
  if (!added) return known->second;
  if (depth > kEntityDepth) return known->second = UINT64_MAX;
  std::uint64_t length = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t amp = text.find('&', pos);
    if (amp == std::string_view::npos) {
      length = AddLengths(length, text.size() - pos);
      break;
    }
    length = AddLengths(length, amp - pos);
    const std::size_t end = text.find_first_of(";&", amp + 1);
    if (end == std::string_view::npos || text[end] == '&' || text[amp + 1] == '#') {
      const std::size_t next = end == std::string_view::npos ? text.size() : text[end] == '&' ? end : end + 1;
      length = AddLengths(length, next - amp);
      pos = next;
      continue;
    }
    const std::string name(text.substr(amp + 1, end - amp - 1));
    const xmlEntityPtr inner = xmlGetDocEntity(doc, reinterpret_cast<const xmlChar*>(name.c_str()));
    length = AddLengths(length, inner != nullptr ? ExpandedLength(state, doc, inner, depth + 1) : end + 1 - amp);
    pos = end + 1;
  }
  return known->second = length;
}

// Every reference of the document's content and attribute values (not those inside an
// entity, which its own length holds) is counted with what it stands for. An outside entity
// is never read into the document: its text is no part of a value, and the document is not
// whole (the streamed parse, which reads no entity's file, lets it be).
xmlEntityPtr OnGetEntity(void* c, const xmlChar* name) {
  const xmlEntityPtr entity = xmlSAX2GetEntity(c, name);
  const auto* ctxt = static_cast<xmlParserCtxtPtr>(c);
  if (entity == nullptr || ctxt->inSubset != 0) return entity;
  ParseState& state = StateOf();
  if (entity->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY && state.buildTree) {
    state.refused = true;
    NoteError(&state, std::string("外部エンティティを読み込めません: ") + reinterpret_cast<const char*>(name));
    return nullptr;
  }
  if (ctxt->depth != 0) return entity;
  state.entityText = AddLengths(state.entityText, ExpandedLength(state, ctxt->myDoc, entity, 0));
  if (state.entityText <= state.limits.maxEntityText) return entity;
  StopAtLimit(c);
  return nullptr;
}

void OnAttributeDecl(void* c, const xmlChar* element, const xmlChar* name, int type, int def,
                     const xmlChar* defaultValue, xmlEnumerationPtr values) {
  ParseState& state = StateOf();
  const std::string_view owner(element ? reinterpret_cast<const char*>(element) : "");
  auto declared = state.declaredAttributes.find(owner);
  if (declared == state.declaredAttributes.end()) declared = state.declaredAttributes.emplace(owner, 0).first;
  if (++declared->second > state.limits.maxAttributes) {
    xmlFreeEnumeration(values);  // the declaration's, as libxml2's handler would take it
    StopAtLimit(c);
    return;
  }
  xmlSAX2AttributeDecl(c, element, name, type, def, defaultValue, values);
}

// The element names and #PCDATA of a content model, counted up to just past the limit
// (sequences are chains as long as they are: no recursion).
std::size_t Particles(const xmlElementContent* model, std::size_t limit) {
  std::size_t count = 0;
  std::vector<const xmlElementContent*> open{model};
  while (!open.empty() && count <= limit) {
    const xmlElementContent* part = open.back();
    open.pop_back();
    if (part == nullptr) continue;
    if (part->type == XML_ELEMENT_CONTENT_ELEMENT || part->type == XML_ELEMENT_CONTENT_PCDATA) ++count;
    open.push_back(part->c1);
    open.push_back(part->c2);
  }
  return count;
}

void OnElementDecl(void* c, const xmlChar* name, int type, xmlElementContentPtr model) {
  ParseState& state = StateOf();
  const std::size_t particles = Particles(model, state.limits.maxModelParticles);
  state.particles += particles;
  if (particles > state.limits.maxModelParticles || state.particles > state.limits.maxDtdParticles) {
    StopAtLimit(c);
    return;
  }
  xmlSAX2ElementDecl(c, name, type, model);
}

// Markup ends the text before it.
bool EndText() {
  ParseState& state = StateOf();
  state.textRun = 0;
  return state.buildTree;
}

// The text of an entity, read at its first reference by a parser of its own, is measured
// where it is referenced (OnReference), as the text it joins.
void OnCharacters(void* c, const xmlChar* text, int length) {
  const bool entityText = c != StateOf().parser;
  if ((entityText || MeasureText(c, length)) && StateOf().buildTree) xmlSAX2Characters(c, text, length);
}
void OnStartElement(void* c, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri, int namespaces,
                    const xmlChar** namespaceList, int attributes, int defaulted, const xmlChar** attributeList) {
  if (EndText()) {
    xmlSAX2StartElementNs(c, name, prefix, uri, namespaces, namespaceList, attributes, defaulted, attributeList);
  }
}
// The values and elements among the siblings from first up to end (or the last): elements
// there that the parse never ended are those an entity's markup was copied in as.
void OutlineSiblings(XmlOutline& outline, const xmlNode* first, const xmlNode* end) {
  for (const xmlNode* n = first; n != nullptr && n != end;) {
    const xmlNode* element = outline.AppendValuesFrom(n);
    if (element == nullptr || element == end) return;
    outline.AppendElement(element);
    n = element->next;
  }
}

// A child of the document element that has ended, and was validated with its content, goes
// into the outline with what lay before it, and its content leaves the tree: its parent's
// validation reads only its name.
void OutlineEnded(ParseState& state, const xmlParserCtxt* ctxt, xmlNodePtr ended) {
  const xmlNode* parent = ctxt->node;
  if (ended == nullptr || parent == nullptr || parent->parent == nullptr || parent->parent->type != XML_DOCUMENT_NODE ||
      ended->parent != parent) {
    return;
  }
  XmlOutline& outline = *state.outline;
  if (state.outlinedUpTo == nullptr) outline.SetTop(parent);
  OutlineSiblings(outline, state.outlinedUpTo != nullptr ? state.outlinedUpTo->next : parent->children, ended);
  outline.AppendElement(ended);
  state.outlinedUpTo = ended;
  // IDs and references point at attributes until the document's end checks them.
  const xmlDoc* doc = ended->doc;
  if (doc == nullptr || doc->ids != nullptr || doc->refs != nullptr || ended->children == nullptr) return;
  xmlFreeNodeList(ended->children);
  ended->children = nullptr;
  ended->last = nullptr;
}

void OnEndElement(void* c, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri) {
  if (!EndText()) return;
  auto* ctxt = static_cast<xmlParserCtxtPtr>(c);
  xmlNodePtr ended = ctxt->node;
  xmlSAX2EndElementNs(c, name, prefix, uri);
  ParseState& state = StateOf();
  // The content of an entity, parsed at its first reference, has a parser of its own.
  if (state.outline == nullptr || state.stopped || ctxt->wellFormed == 0 || ctxt != state.parser) return;
  try {
    OutlineEnded(state, ctxt, ended);
  } catch (const std::exception&) {
    // No exception crosses the parser: an outline without memory is a parse without it.
    StopParse(&state, true, true);
    xmlStopParser(ctxt);
  }
}
void OnComment(void* c, const xmlChar* text) {
  if (EndText()) xmlSAX2Comment(c, text);
}
// The nodes of a list and all they hold.
std::uint64_t NodesIn(const xmlNode* first) {
  std::uint64_t count = 0;
  std::vector<const xmlNode*> open{first};
  while (!open.empty()) {
    const xmlNode* node = open.back();
    open.pop_back();
    for (; node != nullptr; node = node->next) {
      ++count;
      if (node->type == XML_ELEMENT_NODE && node->children != nullptr) open.push_back(node->children);
    }
  }
  return count;
}

// A reference to one of the document's own entities is read as what it stands for, as an
// XML reader gives it: a text joins the text around it (one value, as if written there),
// markup is copied in (its nodes counted against the element limit). What it stands for was
// measured by OnGetEntity; an entity the parser could not read (a loop, a fault) or an
// outside one (refused) adds nothing. The streamed parse builds nothing: the parser passed
// the entity's text through the handlers already.
void OnReference(void* c, const xmlChar* name) {
  ParseState& state = StateOf();
  auto* ctxt = static_cast<xmlParserCtxtPtr>(c);
  const xmlEntityPtr entity = xmlGetDocEntity(ctxt->myDoc, name);
  if (entity == nullptr || entity->etype != XML_INTERNAL_GENERAL_ENTITY) return;
  if (!state.buildTree) {
    // The text it stands for joins the text around it, as in the tree (one within an
    // entity is in that entity's length).
    if (c != state.parser) return;
    if (entity->content != nullptr && xmlStrchr(entity->content, '<') == nullptr) {
      const std::uint64_t length = ExpandedLength(state, ctxt->myDoc, entity, 0);
      MeasureText(c, static_cast<int>(std::min<std::uint64_t>(length, INT_MAX)));
    } else {
      EndText();
    }
    return;
  }
  if (entity->children == nullptr || ctxt->node == nullptr) return;
  const xmlNode* first = entity->children;
  if (first->next == nullptr && first->type == XML_TEXT_NODE) {
    if (first->content != nullptr) OnCharacters(c, first->content, xmlStrlen(first->content));
    return;
  }
  EndText();
  const auto [known, added] = state.entityNodes.try_emplace(entity, 0);
  if (added) known->second = NodesIn(first);
  state.copiedNodes = AddLengths(state.copiedNodes, known->second);
  if (state.copiedNodes > state.limits.maxElements) {
    StopAtLimit(c);
    return;
  }
  xmlNodePtr copy = xmlDocCopyNodeList(ctxt->myDoc, entity->children);
  if (copy == nullptr) {
    StopParse(&state, true, true);
    xmlStopParser(ctxt);
    return;
  }
  xmlAddChildList(ctxt->node, copy);
  // The text node the parser was growing is no longer the last one.
  ctxt->nodemem = 0;
  ctxt->nodelen = 0;
}
void OnPi(void* c, const xmlChar* target, const xmlChar* data) {
  if (EndText()) xmlSAX2ProcessingInstruction(c, target, data);
}
void OnCData(void* c, const xmlChar* text, int length) {
  if (EndText()) xmlSAX2CDataBlock(c, text, length);
}
void OnDoctype(void* c, const xmlChar* name, const xmlChar* externalId, const xmlChar* systemId) {
  if (systemId != nullptr) StateOf().systemId = reinterpret_cast<const char*>(systemId);
  // The internal subset is kept by both: the document's entities are declared there.
  xmlSAX2InternalSubset(c, name, externalId, systemId);
}

// The parser's own handlers, measuring texts, entity references and declarations;
// ignorableWhitespace is the parser's to set (it drops blank texts of element content, or
// measures them as texts).
void MeasureTexts(xmlSAXHandler& sax, bool streamed) {
  sax.characters = OnCharacters;
  if (streamed) sax.ignorableWhitespace = OnCharacters;
  sax.startElementNs = OnStartElement;
  sax.endElementNs = OnEndElement;
  sax.comment = OnComment;
  sax.reference = OnReference;
  sax.processingInstruction = OnPi;
  sax.cdataBlock = OnCData;
  sax.internalSubset = OnDoctype;
  sax.getEntity = OnGetEntity;
  sax.attributeDecl = OnAttributeDecl;
  sax.elementDecl = OnElementDecl;
}

}  // namespace

XmlParseResult ParseXmlFile(const fs::path& file, const XmlParseOptions& options) {
  return ParseXmlFileAs(file, file, options);
}

XmlParseResult ParseXmlFileAs(const fs::path& file, const fs::path& documentPath, const XmlParseOptions& options) {
  InitXml();
  XmlParseResult result;
  const fs::path absolute = Absolute(file);
  // The size first: a file beyond the limit is not read at all.
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(absolute, ec);
  if (!ec && size > options.limits.maxFileBytes) {
    result.overLimit = true;
    result.errorText = kXmlOverLimitText;
    return result;
  }
  MediumFileReader reader(absolute.parent_path(), absolute);
  if (ec || !reader.IsOpen()) {
    result.errorText = "ファイルを開けません: " + PathToUtf8(file);
    return result;
  }
  return ParseXmlFile(reader, documentPath, size, options);
}

XmlParseResult ParseXmlFile(MediumFileReader& reader, const fs::path& documentPath, std::uint64_t size,
                            const XmlParseOptions& options, const XmlBytesRead& copy) {
  InitXml();
  XmlParseResult result;
  const fs::path absolute = Absolute(documentPath);
  ParseState state = NewParseState(absolute, options.limits, options.allowedEntityRoots);
  ParseScope scope(&state);
  std::unique_ptr<xmlParserCtxt, CtxtDeleter> ctxt(xmlNewParserCtxt());
  if (!ctxt) {
    result.incomplete = true;
    result.errorText = kXmlParserUnavailable;
    return result;
  }
  state.parser = ctxt.get();
  state.deadline = options.deadline;
  if (options.outline != nullptr) {
    options.outline->Clear();
    // A tree kept whole gives the outline at the end.
    if (!options.keepTree) {
      options.outline->ReserveFor(size);
      state.outline = options.outline;
    }
  }
  // Short texts (codes, dates, file names) are kept inside their nodes; the tree is only read
  // (and blank texts dropped) after the parse, which such nodes allow.
  int flags = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT;
  if (options.loadDtd) flags |= XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR;
  if (options.validate) flags |= XML_PARSE_DTDVALID;

  MeasureTexts(*ctxt->sax, false);
  // The document's own path is the base that relative system identifiers resolve against.
  const std::string url = PathToUtf8(absolute);
  GuardedInput input(reader, state, &copy);
  xmlDocPtr doc = xmlCtxtReadIO(ctxt.get(), GuardedInput::Read, GuardedInput::Close, &input, url.c_str(), nullptr, flags);
  XmlDocument owned(doc);
  result.overLimit = state.overLimit;
  result.incomplete = state.incomplete;
  result.timedOut = state.timedOut;
  result.systemId = state.systemId;
  result.externalLoads = state.externalLoads;
  result.wellFormed = doc != nullptr && ctxt->wellFormed != 0 && !state.stopped;
  if (!result.wellFormed) {
    result.errorText = ErrorTextOf(state, "XMLを読み込めません。");
    return result;
  }
  result.declaredEncoding = DeclaredEncoding(doc, ctxt.get());
  result.dtdLoaded = doc->extSubset != nullptr || (doc->intSubset != nullptr && doc->intSubset->children != nullptr);
  if (options.validate) {
    result.valid = result.dtdLoaded && ctxt->valid != 0 && !state.refused;
  } else {
    result.valid = !state.refused;
  }
  result.errorText = state.firstError;
  xmlNodePtr root = xmlDocGetRootElement(doc);
  if (root != nullptr) DropBlankText(root);
  if (options.outline != nullptr) {
    // What follows the last child element (or all of the content, when none ended inside).
    try {
      if (state.outlinedUpTo == nullptr) {
        *options.outline = OutlineOf(root);
      } else {
        OutlineSiblings(*options.outline, state.outlinedUpTo->next, nullptr);
      }
    } catch (const std::exception&) {
      options.outline->Clear();
      XmlParseResult failed;
      failed.overLimit = true;
      failed.incomplete = true;
      failed.errorText = kXmlOverLimitText;
      return failed;
    }
  }
  result.document = std::move(owned);
  return result;
}

XmlStreamResult StreamXmlFile(MediumFileReader& file, const fs::path& path, const XmlLimits& limits,
                              const XmlBytesRead& copy) {
  InitXml();
  XmlStreamResult result;
  const fs::path absolute = Absolute(path);
  const std::string url = PathToUtf8(absolute);
  ParseState state = NewParseState(absolute, limits, {});  // no allowed roots: no external entity is opened
  ParseScope scope(&state);
  std::unique_ptr<xmlParserCtxt, CtxtDeleter> ctxt(xmlNewParserCtxt());
  if (!ctxt || ctxt->sax == nullptr) {
    result.incomplete = true;
    result.errorText = kXmlParserUnavailable;
    return result;
  }
  state.parser = ctxt.get();
  state.buildTree = false;
  MeasureTexts(*ctxt->sax, true);
  GuardedInput input(file, state, &copy);
  xmlDocPtr doc =
      xmlCtxtReadIO(ctxt.get(), GuardedInput::Read, GuardedInput::Close, &input, url.c_str(), nullptr, XML_PARSE_NONET);
  XmlDocument owned(doc);  // the declarations only
  result.systemId = state.systemId;
  result.overLimit = state.overLimit;
  result.incomplete = state.incomplete;
  result.wellFormed = doc != nullptr && ctxt->wellFormed != 0 && !state.stopped && !state.refused;
  result.errorText = result.wellFormed ? state.firstError : ErrorTextOf(state, "XMLを読み込めません。");
  return result;
}

}  // namespace varnel::platform
