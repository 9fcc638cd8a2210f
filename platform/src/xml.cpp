#include "platform/xml.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>

#include "cp932_chunks.h"
#include "platform/cp932.h"
#include "platform/medium_file.h"
#include "platform/paths.h"

namespace varnel::platform {
namespace fs = std::filesystem;

namespace {

// What the entity loader may open during the parse running on this thread.
struct ParseState {
  std::vector<fs::path> roots;  // canonical
  fs::path documentFolder;
  std::string firstError;
  bool refused = false;    // an entity was not loaded: the document is not whole
  bool overLimit = false;  // the parser stopped at one of its size or depth limits
};

thread_local ParseState* tCurrentParse = nullptr;

void NoteError(ParseState* state, std::string text) {
  if (state && state->firstError.empty()) state->firstError = std::move(text);
}

std::string PathToUtf8(const fs::path& p) {
  std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

fs::path Utf8ToPath(std::string_view s) { return fs::path(std::u8string(s.begin(), s.end())); }


fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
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
  const fs::path real = Canonical(p);
  for (const fs::path& root : state.roots) {
    if (!IsWithinFolder(root, real)) continue;
    if (fs::is_regular_file(real, ec)) return real;
    std::optional<fs::path> match = FindPathNoCase(root, ToWindowsPath(real.lexically_relative(root)));
    if (!match) continue;
    fs::path found = Canonical(*match);
    if (IsWithinFolder(root, found) && fs::is_regular_file(found, ec)) return found;
  }
  return std::nullopt;
}

bool IsInsideRoots(const ParseState& state, const fs::path& p) {
  const fs::path real = Canonical(p);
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
  std::string native = PathToUtf8(*file);
  xmlParserInputPtr input = xmlNewInputFromFile(ctxt, native.c_str());
  if (input != nullptr && NeedsCp932(native)) {
    if (xmlCharEncodingHandlerPtr cp932 = xmlFindCharEncodingHandler("CP932")) xmlSwitchInputEncoding(ctxt, input, cp932);
  }
  return input;
}

// libxml2 tells its limits only in its message texts.
bool IsLimitMessage(const std::string& message) {
  std::string lower = message;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* mark : {"huge", "too long", "too big", "too deep", "excessive depth"}) {
    if (lower.find(mark) != std::string::npos) return true;
  }
  return false;
}

void CollectError(void* data, xmlErrorPtr error) {
  if (error == nullptr || error->level == XML_ERR_WARNING) return;
  auto* state = static_cast<ParseState*>(data);
  std::string message = error->message ? error->message : "XML error";
  if (state && IsLimitMessage(message)) state->overLimit = true;
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  if (error->line > 0) message = "(" + std::to_string(error->line) + "行目) " + message;
  NoteError(state, std::move(message));
}

// The name in the XML declaration; the parser moves it onto the document only when it
// reaches the end, so a document with errors still has it on the context.
std::string DeclaredEncoding(xmlDocPtr doc, xmlParserCtxtPtr ctxt) {
  const xmlChar* name = doc ? doc->encoding : nullptr;
  if (name == nullptr) name = ctxt->encoding;
  if (name == nullptr && ctxt->inputNr > 0 && ctxt->inputTab[0] != nullptr) name = ctxt->inputTab[0]->encoding;
  return name ? reinterpret_cast<const char*>(name) : "";
}

void SilentGeneric(void*, const char*, ...) {}

bool IsBlankText(const xmlChar* text) {
  if (text == nullptr) return true;
  for (; *text; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
  }
  return true;
}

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
  explicit ParseScope(ParseState* state) {
    tCurrentParse = state;
    xmlSetStructuredErrorFunc(state, CollectError);
    xmlSetGenericErrorFunc(nullptr, SilentGeneric);
  }
  ~ParseScope() {
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    tCurrentParse = nullptr;
  }
  ParseScope(const ParseScope&) = delete;
  ParseScope& operator=(const ParseScope&) = delete;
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
    // Registered under the name the aliases below lead to; without the table libxml2 keeps iconv.
    if (cp932_chunks::DecodeTableAvailable()) {
      xmlNewCharEncodingHandler("CP932", ConvertChunk<cp932_chunks::Decode>, ConvertChunk<cp932_chunks::Encode>);
    }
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

XmlParseResult ParseXmlFile(const fs::path& file, const XmlParseOptions& options) {
  InitXml();
  XmlParseResult result;
  std::error_code ec;
  fs::path absolute = fs::absolute(file, ec);
  if (ec) absolute = file;
  std::optional<std::string> bytes = ReadFileBytes(PathToUtf8(absolute));
  if (!bytes) {
    result.errorText = "ファイルを開けません: " + PathToUtf8(file);
    return result;
  }

  if (bytes->size() > kMaxXmlFileBytes) {
    result.errorText = "ファイルが大きすぎます: " + PathToUtf8(file);
    return result;
  }

  ParseState state;
  state.documentFolder = absolute.parent_path();
  for (const fs::path& root : options.allowedEntityRoots) state.roots.push_back(Canonical(fs::absolute(root, ec)));

  std::unique_ptr<xmlParserCtxt, CtxtDeleter> ctxt(xmlNewParserCtxt());
  if (!ctxt) {
    result.errorText = "XMLパーサを準備できません。";
    return result;
  }
  // Short texts (codes, dates, file names) are kept inside their nodes; the tree is only read
  // (and blank texts dropped) after the parse, which such nodes allow.
  int flags = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT;
  if (options.loadDtd) flags |= XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR;
  if (options.validate) flags |= XML_PARSE_DTDVALID;

  // The document's own path is the base that relative system identifiers resolve against.
  std::string url = PathToUtf8(absolute);
  xmlDocPtr doc;
  {
    ParseScope scope(&state);
    doc = xmlCtxtReadMemory(ctxt.get(), bytes->data(), static_cast<int>(bytes->size()), url.c_str(), nullptr, flags);
  }
  result.wellFormed = doc != nullptr && ctxt->wellFormed != 0;
  if (doc == nullptr) {
    result.errorText = state.firstError.empty() ? "XMLを読み込めません。" : state.firstError;
    return result;
  }
  result.declaredEncoding = DeclaredEncoding(doc, ctxt.get());
  result.dtdLoaded = doc->extSubset != nullptr || (doc->intSubset != nullptr && doc->intSubset->children != nullptr);
  if (options.validate) {
    result.valid = result.wellFormed && result.dtdLoaded && ctxt->valid != 0 && !state.refused;
  } else {
    result.valid = result.wellFormed && !state.refused;
  }
  result.errorText = state.firstError;
  if (!result.wellFormed) {
    xmlFreeDoc(doc);
    return result;
  }
  if (xmlNodePtr root = xmlDocGetRootElement(doc)) DropBlankText(root);
  result.document = XmlDocument(doc);
  return result;
}

namespace {

int ReadChunk(void* context, char* buffer, int size) {
  const long long got = static_cast<MediumFileReader*>(context)->Read(buffer, static_cast<std::size_t>(size));
  return got < 0 ? -1 : static_cast<int>(got);
}

int CloseNothing(void*) { return 0; }

struct ReaderDeleter {
  void operator()(xmlTextReaderPtr r) const { xmlFreeTextReader(r); }
};

}  // namespace

XmlStreamResult StreamXmlFile(MediumFileReader& file, const fs::path& path) {
  InitXml();
  XmlStreamResult result;
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) absolute = path;
  const std::string url = PathToUtf8(absolute);
  ParseState state;  // no allowed roots: no external entity is opened
  state.documentFolder = absolute.parent_path();
  {
    ParseScope scope(&state);
    std::unique_ptr<xmlTextReader, ReaderDeleter> reader(
        xmlReaderForIO(ReadChunk, CloseNothing, &file, url.c_str(), nullptr, XML_PARSE_NONET));
    if (!reader) {
      result.errorText = "XMLパーサを準備できません。";
      return result;
    }
    int ret;
    while ((ret = xmlTextReaderRead(reader.get())) == 1) {
      if (xmlTextReaderNodeType(reader.get()) != XML_READER_TYPE_DOCUMENT_TYPE) continue;
      const xmlNode* node = xmlTextReaderCurrentNode(reader.get());
      if (node && node->type == XML_DTD_NODE) {
        const auto* dtd = reinterpret_cast<const xmlDtd*>(node);
        if (dtd->SystemID) result.systemId = reinterpret_cast<const char*>(dtd->SystemID);
      }
    }
    result.wellFormed = ret == 0 && !state.refused;
  }
  result.overLimit = state.overLimit;
  result.errorText = state.firstError;
  if (!result.wellFormed && result.errorText.empty()) result.errorText = "XMLを読み込めません。";
  return result;
}

}  // namespace varnel::platform
