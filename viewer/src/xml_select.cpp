#include "viewer/xml_select.h"

#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

#include <memory>
#include <system_error>

#include "viewer/messages.h"
#include "viewer/xml_limits.h"

namespace varnel::viewer {
namespace {

struct ContextDeleter {
  void operator()(xmlXPathContextPtr c) const { xmlXPathFreeContext(c); }
};
struct ObjectDeleter {
  void operator()(xmlXPathObjectPtr o) const { xmlXPathFreeObject(o); }
};

void NoteXPathError(void* data, const xmlError* error) {
  auto* text = static_cast<std::string*>(data);
  if (text->empty() && error && error->message) {
    *text = error->message;
    while (!text->empty() && (text->back() == '\n' || text->back() == ' ')) text->pop_back();
  }
}

}  // namespace

platform::XmlParseResult LoadManagementXml(const std::filesystem::path& file) {
  platform::XmlParseOptions options;
  options.allowedEntityRoots = {file.parent_path()};
  platform::XmlParseResult result = platform::ParseXmlFile(file, options);
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
  if (result.ok() && !WithinTextLimits(result.document.get(), ec ? 0 : bytes)) {
    result.valid = false;
    result.errorText = "文字列が長すぎます。";
  }
  return result;
}

std::optional<std::string> CannotShowXml(const MediumEntry& entry) {
  if (auto text = CannotOpenText(entry)) return text;
  if (entry.kind == EntryKind::File && entry.size > kMaxShownXmlBytes) {
    const std::u8string u = entry.path.u8string();
    return WithPath(kFileTooLarge, std::string(u.begin(), u.end()));
  }
  return std::nullopt;
}

MediumXml LoadMediumXml(const MediumFiles& medium, std::string_view path) {
  MediumXml xml;
  const MediumEntry entry = medium.Look(path);
  if (auto text = CannotShowXml(entry)) {
    xml.refused = std::move(text);
  } else if (entry.kind == EntryKind::File) {
    xml.parsed = LoadManagementXml(entry.path);
  }
  return xml;
}

Selection SelectNodes(xmlNodePtr context, std::string_view xpath) {
  Selection selection;
  if (context == nullptr) return selection;
  std::unique_ptr<xmlXPathContext, ContextDeleter> ctx(xmlXPathNewContext(context->doc));
  if (!ctx) {
    selection.failed = true;
    return selection;
  }
  ctx->node = context;
  ctx->userData = &selection.error;
  // The handler's error is non-const before libxml2 2.12 and const from it on.
  ctx->error = [](void* data, auto error) { NoteXPathError(data, error); };
  const std::string expression(xpath);
  std::unique_ptr<xmlXPathObject, ObjectDeleter> result;
  {
    // The parser's own generic messages go to our collector, not to stderr.
    platform::XmlErrorScope errors(&selection.error, NoteXPathError);
    result.reset(xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), ctx.get()));
  }
  if (!result) {
    selection.failed = true;
    if (selection.error.empty()) selection.error = "XPathの式が正しくありません: " + expression;
    return selection;
  }
  if (result->type == XPATH_NODESET && result->nodesetval != nullptr) {
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) selection.nodes.push_back(result->nodesetval->nodeTab[i]);
  }
  return selection;
}

xmlNodePtr SelectNode(xmlNodePtr context, std::string_view xpath) {
  Selection selection = SelectNodes(context, xpath);
  return selection.nodes.empty() ? nullptr : selection.nodes.front();
}

std::string NodeText(xmlNodePtr node) {
  if (node == nullptr) return {};
  xmlChar* content = xmlNodeGetContent(node);
  if (content == nullptr) return {};
  std::string text(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

std::string SelectText(xmlNodePtr context, std::string_view xpath) { return NodeText(SelectNode(context, xpath)); }

xmlNodePtr DocumentElement(const platform::XmlDocument& document) {
  return document ? xmlDocGetRootElement(document.get()) : nullptr;
}

}  // namespace varnel::viewer
