#include "viewer/xml_display.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/extensions.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/cp932.h"
#include "platform/regular_file.h"
#include "platform/text_parts.h"
#include "platform/upper_case.h"
#include "platform/xml.h"
#include "viewer/medium_paths.h"
#include "viewer/messages.h"
#include "viewer/page_stream.h"
#include "viewer/path_rules.h"
#include "viewer/text_decoding.h"
#include "viewer/viewer_tables.h"

namespace varnel::viewer {
namespace fs = std::filesystem;

namespace {

struct SheetDeleter {
  void operator()(xsltStylesheetPtr s) const { xsltFreeStylesheet(s); }
};
struct DocDeleter {
  void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
struct ContextDeleter {
  void operator()(xsltTransformContextPtr c) const { xsltFreeTransformContext(c); }
};
struct PrefsDeleter {
  void operator()(xsltSecurityPrefsPtr p) const { xsltFreeSecurityPrefs(p); }
};

// Style sheets may import their neighbours; nothing may be written or fetched.
void InitXsltOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    platform::InitXml();
    xsltInit();
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    xsltSetDefaultSecurityPrefs(prefs);
  });
}

// While transforming, the sheet may not read any further file either.
std::unique_ptr<xsltSecurityPrefs, PrefsDeleter> TransformPrefs() {
  std::unique_ptr<xsltSecurityPrefs, PrefsDeleter> prefs(xsltNewSecurityPrefs());
  for (xsltSecurityOption option : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                    XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK}) {
    xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
  }
  return prefs;
}

// Collects the first message of libxml2 and libxslt for one operation; the parser's own
// are its reasons of the table (libxslt's come as texts).
class ErrorCapture {
 public:
  ErrorCapture() : parser_(this, &ErrorCapture::Structured) {
    xmlSetGenericErrorFunc(this, &ErrorCapture::Generic);
    xsltSetGenericErrorFunc(this, &ErrorCapture::Generic);
  }
  ~ErrorCapture() {
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xsltSetGenericErrorFunc(nullptr, nullptr);
  }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;
  std::string Text(const std::string& fallback) const { return first_.empty() ? fallback : first_; }

 private:
  static void Generic(void* self, const char* format, ...) {
    auto* capture = static_cast<ErrorCapture*>(self);
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    capture->Append(buffer);
  }
  static void Structured(void* self, const xmlError* error) {
    if (error == nullptr || error->level == XML_ERR_NONE || error->level == XML_ERR_WARNING) return;
    auto* capture = static_cast<ErrorCapture*>(self);
    capture->Append(platform::XmlErrorText(*error) + "\n");
  }
  // At most 2000 bytes, never ending inside a character.
  void Append(const std::string& text) {
    first_ += text;
    if (first_.size() <= 2000) return;
    first_.resize(2000);
    while (!first_.empty() && (static_cast<unsigned char>(first_.back()) & 0xC0) == 0x80) first_.pop_back();
    if (!first_.empty() && static_cast<unsigned char>(first_.back()) >= 0xC0) first_.pop_back();
  }
  platform::XmlErrorScope parser_;
  std::string first_;
};

std::string PathText(const fs::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Text as a page (UTF-8).
std::string TextPage(const std::string& text, const std::string& title) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\"><title>" + EscapeHtml(title) +
         "</title><link rel=\"stylesheet\" href=\"style.css\"></head>\n<body><pre class=\"source\">" + EscapeHtml(text) +
         "</pre></body></html>\n";
}

// The document as it stands, shown as text (the file itself, not transformed).
std::string SourcePage(xmlDocPtr document, const std::string& title) {
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(document, &text, &size, "UTF-8", 1);
  std::string xml = text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : "";
  xmlFree(text);
  return TextPage(xml, title);
}

// The page of a file shown as itself, beside the converted ones.
fs::path PageOf(const std::string& upperName, const fs::path& workFolder) {
  return workFolder / (upperName.substr(0, upperName.find_last_of('.')) + ".html");
}

// FNV-1a, taken piece by piece as a page is written.
class PageDigest {
 public:
  void Add(std::string_view bytes) {
    for (unsigned char c : bytes) value_ = (value_ ^ c) * 0x100000001b3ULL;
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// Whole or not at all, never through a link standing at the page's name.
void WriteFile(const fs::path& file, const std::string& bytes) {
  if (platform::WriteRegularFile(file, bytes) != platform::RegularFileWrite::Written) {
    throw std::runtime_error(CannotOpenFile(PathText(file)));
  }
}

// The work folder's copies of the page's own data; a copy that fails is not told.
void CopyPageData(const fs::path& programFolder, const fs::path& workFolder) {
  std::error_code ec;
  fs::remove(workFolder / "style.css", ec);
  fs::copy_file(programFolder / "css" / "style.css", workFolder / "style.css", fs::copy_options::overwrite_existing, ec);
  fs::copy_file(programFolder / "spacer.bmp", workFolder / "spacer.bmp", fs::copy_options::overwrite_existing, ec);
}

// The page of a file's characters, beside the converted ones.
DisplayPage TextPageOf(const std::string& text, const std::string& filePath, const DisplayRequest& request) {
  const std::string title = platform::AnyFileNamePart(filePath);
  DisplayPage display;
  display.page = PageOf(platform::AsciiUpperCase(title), request.workFolder);
  CopyPageData(request.programFolder, request.workFolder);
  WriteFile(display.page, TextPage(text, title));
  return display;
}

}  // namespace

std::string GetDtdVersion(xmlNodePtr root) {
  if (root == nullptr) return {};
  for (const char* name : {"DTD_version", "DTD_Version", "DTD_VERSION", "dtd_version", "Dtd_Version"}) {
    xmlChar* value = xmlGetProp(root, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) continue;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    if (!text.empty()) return text;
  }
  return {};
}

StyleSheetChoice FindStyleSheet(const std::vector<std::string>& lstXMLList, std::string_view listKind,
                                std::string_view upperName, std::string_view version) {
  StyleSheetChoice choice;
  for (const std::string& line : lstXMLList) {
    const auto fields = TableFields(line);
    if (fields.size() < 6 || fields[0] != listKind || fields[1] != upperName || fields[5] != version) continue;
    choice.sheet = fields[3];
    choice.servedVersion = fields[5];
    choice.caption = fields[2];
    break;
  }
  if (upperName == "PHOTO.XML" && version == "03") {
    choice.sheet = "photo3.xsl";
    choice.servedVersion = "03";
  }
  return choice;
}

namespace {

// A sheet draws each entry of a long list inside <quillmar:entry-row>; when the document was
// handed over to be drawn, the entry's items are freed once its row stands, so a page of many
// entries never holds every entry beside every row. The row's own variables end with it; the
// sheet holds the items nowhere else.
constexpr const char* kQuillmarNamespace = "urn:varnel:quillmar";

struct EntryRelease {
  xmlDocPtr document = nullptr;  // whose entries may be freed; none when the caller keeps it whole
  bool sheetHasKeys = false;
  ResultStream* page = nullptr;  // the page written as its rows stand; none when it is written whole
  PagePaths* paths = nullptr;    // the `path` attributes the rows give their entries' items
};

bool SheetHasKeys(xsltStylesheetPtr sheet) {
  for (xsltStylesheetPtr s = sheet; s != nullptr; s = xsltNextImport(s)) {
    if (s->keys != nullptr) return true;
  }
  return false;
}

// Nothing but the drawn row can point at the entry's items: no key table of the sheet, no ID or
// reference table of the document, and no match pattern that remembers the last node it
// numbered (libxslt keeps that in the context's run-time extras; with one set, the entry stays).
bool NothingElseHolds(const EntryRelease& release, xsltTransformContextPtr context, xmlNodePtr entry) {
  if (release.document == nullptr || entry == nullptr || entry->type != XML_ELEMENT_NODE || entry->doc != release.document) {
    return false;
  }
  if (release.sheetHasKeys || release.document->ids != nullptr || release.document->refs != nullptr) return false;
  for (int i = 0; i < context->extrasNr; ++i) {
    if (context->extras[i].info != nullptr || context->extras[i].val.ptr != nullptr) return false;
  }
  return true;
}

void DrawEntryRow(xsltTransformContextPtr context, xmlNodePtr entry, xmlNodePtr instruction, xsltElemPreCompPtr) {
  const auto* release = static_cast<const EntryRelease*>(context->_private);
  if (release != nullptr && release->paths != nullptr && entry != nullptr && entry->doc == release->document) {
    release->paths->GiveEntry(entry);
  }
  xsltApplyOneTemplate(context, entry, instruction->children, nullptr, nullptr);
  if (context->state != XSLT_STATE_OK || release == nullptr) return;
  if (NothingElseHolds(*release, context, entry)) {
    while (xmlNodePtr item = entry->children) {
      xmlUnlinkNode(item);
      xmlFreeNode(item);
    }
  }
  // A page that can no longer be written is not drawn further.
  if (release->page != nullptr && !release->page->Flush(context)) context->state = XSLT_STATE_STOPPED;
}

// A `path` attribute the document's DTD declares (an ID, a default) is no attribute to give late.
bool DeclaresPathAttribute(xmlDocPtr document) {
  for (xmlDtdPtr dtd : {document->intSubset, document->extSubset}) {
    if (dtd == nullptr) continue;
    for (xmlNodePtr declaration = dtd->children; declaration != nullptr; declaration = declaration->next) {
      if (declaration->type != XML_ATTRIBUTE_DECL) continue;
      if (xmlStrEqual(reinterpret_cast<xmlAttributePtr>(declaration)->name, BAD_CAST "path")) return true;
    }
  }
  return false;
}

// The names of the root's children a sheet draws each in its row and whose items nothing
// outside their rows reads: its <quillmar:rows entries="..."/>, the one of highest import
// precedence. None where anything else could reach an item's `path`: a key of the sheet, an
// ID or reference table of the document, or the path declared by its DTD.
std::vector<std::string> RowEntries(xsltStylesheetPtr sheet, xmlDocPtr document) {
  if (SheetHasKeys(sheet) || document->ids != nullptr || document->refs != nullptr || DeclaresPathAttribute(document)) {
    return {};
  }
  for (xsltStylesheetPtr s = sheet; s != nullptr; s = xsltNextImport(s)) {
    const xmlNodePtr top = s->doc != nullptr ? xmlDocGetRootElement(s->doc) : nullptr;
    for (xmlNodePtr child = top != nullptr ? top->children : nullptr; child != nullptr; child = child->next) {
      if (child->type != XML_ELEMENT_NODE || child->ns == nullptr || !xmlStrEqual(child->name, BAD_CAST "rows") ||
          !xmlStrEqual(child->ns->href, BAD_CAST kQuillmarNamespace)) {
        continue;
      }
      xmlChar* names = xmlGetNoNsProp(child, BAD_CAST "entries");
      const std::string text = names != nullptr ? reinterpret_cast<const char*>(names) : "";
      xmlFree(names);
      std::vector<std::string> entries;
      for (const std::string& name : SplitAt(text, ' ')) {
        if (!name.empty()) entries.push_back(name);
      }
      return entries;
    }
  }
  return {};
}

// The sheet applied to the document; the result is written into out as the sheet's output
// declares it (method, encoding), piece by piece as it is serialised. A document handed over
// is freed as it is drawn (see EntryRelease) and whole before the page is written; its `path`
// attributes are added by addPaths once the sheet tells which entries it draws in rows.
using AddPaths = std::function<PagePaths*(const std::vector<std::string>& rowEntries)>;

void TransformInto(xmlDocPtr document, platform::XmlDocument* handedOver, const fs::path& styleSheet,
                   const SheetParameters& parameters, const ByteSink& out, const AddPaths& addPaths = {}) {
  InitXsltOnce();
  ErrorCapture errors;
  const std::string sheetPath = PathText(styleSheet);
  xmlDocPtr sheetDoc = xmlReadFile(sheetPath.c_str(), nullptr, XML_PARSE_NONET);
  if (sheetDoc == nullptr) throw std::runtime_error(errors.Text(CannotOpenFile(sheetPath)));
  std::unique_ptr<xsltStylesheet, SheetDeleter> sheet(xsltParseStylesheetDoc(sheetDoc));
  if (!sheet) {
    xmlFreeDoc(sheetDoc);
    throw std::runtime_error(errors.Text("スタイルシートを読み込めません: " + sheetPath));
  }
  PagePaths* paths = addPaths ? addPaths(handedOver != nullptr ? RowEntries(sheet.get(), document) : std::vector<std::string>())
                              : nullptr;
  std::unique_ptr<xsltTransformContext, ContextDeleter> context(xsltNewTransformContext(sheet.get(), document));
  const auto prefs = TransformPrefs();
  if (!context || xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0) {
    throw std::runtime_error("スタイルシートを適用できません: " + sheetPath);
  }
  // Taken as the texts they are, never as expressions.
  const char* values[] = {"managementFile", parameters.managementFile.c_str(), "managementFileCaption",
                          parameters.managementFileCaption.c_str(), nullptr};
  if (xsltQuoteUserParams(context.get(), values) != 0) throw std::runtime_error("スタイルシートを適用できません: " + sheetPath);
  // A page made of a document handed over is written as its rows stand, where its output allows.
  std::optional<ResultStream> stream;
  if (handedOver != nullptr && ResultStream::Serves(sheet.get())) stream.emplace(sheet.get(), out);
  EntryRelease release{handedOver != nullptr ? document : nullptr, SheetHasKeys(sheet.get()), stream ? &*stream : nullptr,
                       paths};
  context->_private = &release;
  if (xsltRegisterExtElement(context.get(), BAD_CAST "entry-row", BAD_CAST kQuillmarNamespace, DrawEntryRow) != 0) {
    throw std::runtime_error("スタイルシートを適用できません: " + sheetPath);
  }
  std::unique_ptr<xmlDoc, DocDeleter> result(
      xsltApplyStylesheetUser(sheet.get(), document, nullptr, nullptr, nullptr, context.get()));
  if (stream && stream->Failed()) throw std::runtime_error("表示用のページを作成できません。");
  if (!result || context->state == XSLT_STATE_ERROR) {
    throw std::runtime_error(errors.Text("スタイルシートを適用できません: " + sheetPath));
  }
  // The page's tree holds copies only: the document goes before the page is written.
  context.reset();
  if (handedOver != nullptr) *handedOver = platform::XmlDocument();
  if (stream) {
    if (!stream->Finish(result.get())) throw std::runtime_error("表示用のページを作成できません。");
    return;
  }
  // Written as it is serialised: a page of many entries is never held as text beside its tree.
  if (!SerialiseResult(result.get(), sheet.get(), SheetEncoder(sheet.get()), PassToSink,
                       const_cast<void*>(static_cast<const void*>(&out)))) {
    throw std::runtime_error("表示用のページを作成できません。");
  }
}

// The page of the transformed document, written whole or not at all; the document is used up.
// Returns the digest of the page's bytes.
// A watcher is handed each chunk once the file took it.
std::uint64_t WriteTransformedPage(const fs::path& page, platform::XmlDocument& document, const fs::path& styleSheet,
                                   const SheetParameters& parameters, const AddPaths& addPaths, PageWatcher* watcher) {
  const auto folder = platform::OutputFolder::Open(page.parent_path());
  if (!folder) throw std::runtime_error(CannotOpenFile(PathText(page)));
  platform::NewFile file(*folder, PathText(page.filename()));
  if (!file.Opened()) throw std::runtime_error(CannotOpenFile(PathText(page)));
  PageDigest digest;
  if (watcher != nullptr) watcher->Begin(page);
  TransformInto(document.get(), &document, styleSheet, parameters, [&file, &digest, watcher](std::string_view bytes) {
    digest.Add(bytes);
    if (!file.Write(bytes)) return false;
    if (watcher != nullptr) watcher->Bytes(bytes);
    return true;
  }, addPaths);
  if (file.Commit() != platform::RegularFileWrite::Written) throw std::runtime_error(CannotOpenFile(PathText(page)));
  return digest.Value();
}

}  // namespace

std::string TransformToHtml(xmlDocPtr document, const fs::path& styleSheet, const SheetParameters& parameters) {
  std::string text;
  TransformInto(document, nullptr, styleSheet, parameters, [&text](std::string_view bytes) {
    text += bytes;
    return true;
  });
  return text;
}

DisplayPage ConvertForDisplay(platform::XmlDocument&& handedOver, const std::string& xmlFilePath,
                              const DisplayRequest& request) {
  platform::XmlDocument document = std::move(handedOver);
  xmlNodePtr root = xmlDocGetRootElement(document.get());
  const std::string name = platform::AsciiUpperCase(platform::AnyFileNamePart(xmlFilePath));
  const std::string version = GetDtdVersion(root);
  const StyleSheetChoice style = FindStyleSheet(request.lstXMLList, request.listKind, name, version);

  // The medium's listings are done with once the paths are found, before the page is drawn.
  PagePaths paths;
  const auto addPaths = [&](const std::vector<std::string>& rowEntries) {
    const MediumFiles medium(request.rootPath);
    paths = AddPathAttributes(root, PathRulesFor(name, version), name, request.xmlFolder, medium, rowEntries);
    return &paths;
  };
  DisplayPage display;
  const bool transformed = !version.empty() && !style.servedVersion.empty() && !style.sheet.empty();
  if (!transformed) {
    addPaths({});
    display.links = std::move(paths.links);
  }

  display.page = PageOf(name, request.workFolder);
  if (version.empty()) {
    ErrorDialog(kUnknownDtdVersion);
    display.toldUser = true;
  }
  if (!transformed) {
    const std::string source = SourcePage(document.get(), platform::AnyFileNamePart(xmlFilePath));
    WriteFile(display.page, source);
    PageDigest digest;
    digest.Add(source);
    display.digest = digest.Value();
    return display;
  }
  CopyPageData(request.programFolder, request.workFolder);
  const fs::path sheet = request.programFolder / "xsl" / request.listKind / style.sheet;
  display.digest = WriteTransformedPage(display.page, document, sheet, {name, style.caption}, addPaths, request.watcher);
  display.links = std::move(paths.links);
#ifdef __GLIBC__
  // The document of a large file leaves most of the heap free: back to the system before the
  // browser loads the page, not kept by the viewer while it is shown.
  malloc_trim(0);
#endif
  return display;
}

DisplayPage TextForDisplay(const fs::path& file, const std::string& filePath, const DisplayRequest& request) {
  const std::optional<std::string> bytes = platform::ReadFileBytes(PathText(file));
  if (!bytes) throw std::runtime_error(WithPath(kFileNotRead, filePath));
  return TextPageOf(DecodeMediumTextLossy(*bytes), filePath, request);
}

std::optional<DisplayPage> TextFileForDisplay(const fs::path& file, const std::string& filePath,
                                              const DisplayRequest& request) {
  const std::optional<std::string> bytes = platform::ReadFileBytes(PathText(file));
  if (!bytes) return std::nullopt;
  std::optional<std::string> text = DecodeMediumText(*bytes);
  if (!text) return std::nullopt;
  return TextPageOf(*text, filePath, request);
}

}  // namespace varnel::viewer
