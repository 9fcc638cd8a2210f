#include "viewer/page_stream.h"

#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxslt/imports.h>
#include <libxslt/xsltutils.h>

namespace varnel::viewer {
namespace {

// No XML text or name holds U+0001, so nothing else of a page serialises to these.
constexpr const char* kWritten = "\x01written\x01";
constexpr const char* kUntil = "\x01until\x01";
constexpr std::string_view kWrittenText = "<!--\x01written\x01-->";
constexpr std::string_view kUntilText = "<!--\x01until\x01-->";

int Append(void* target, const char* bytes, int size) {
  static_cast<std::string*>(target)->append(bytes, static_cast<std::size_t>(size));
  return size;
}

// Whether node hangs in the tree of document.
bool InDocument(xmlNodePtr node, xmlDocPtr document) {
  while (node->parent != nullptr) node = node->parent;
  return node == reinterpret_cast<xmlNodePtr>(document);
}

}  // namespace

xmlCharEncodingHandlerPtr SheetEncoder(xsltStylesheetPtr sheet) {
  const xmlChar* encoding = nullptr;
  XSLT_GET_IMPORT_PTR(encoding, sheet, encoding)
  if (encoding == nullptr) return nullptr;
  xmlCharEncodingHandlerPtr encoder = xmlFindCharEncodingHandler(reinterpret_cast<const char*>(encoding));
  if (encoder != nullptr && xmlStrEqual(reinterpret_cast<const xmlChar*>(encoder->name), BAD_CAST "UTF-8")) {
    return nullptr;
  }
  return encoder;
}

int PassToSink(void* target, const char* bytes, int size) {
  const ByteSink& sink = *static_cast<const ByteSink*>(target);
  return sink(std::string_view(bytes, static_cast<std::size_t>(size))) ? size : -1;
}

bool SerialiseResult(xmlDocPtr result, xsltStylesheetPtr sheet, xmlCharEncodingHandlerPtr encoder,
                     xmlOutputWriteCallback write, void* target) {
  xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(write, nullptr, target, encoder);
  if (buffer == nullptr) return false;
  // A refused write is kept in the buffer's error; its closing does not tell it.
  const bool written =
      xsltSaveResultTo(buffer, result, sheet) >= 0 && xmlOutputBufferFlush(buffer) >= 0 && buffer->error == 0;
  return xmlOutputBufferClose(buffer) >= 0 && written;
}

bool ResultStream::Serves(xsltStylesheetPtr sheet) {
  const xmlChar* method = nullptr;
  int indent = -1;
  XSLT_GET_IMPORT_PTR(method, sheet, method)
  XSLT_GET_IMPORT_INT(indent, sheet, indent)
  return method != nullptr && xmlStrEqual(method, BAD_CAST "html") && indent == 0 && SheetEncoder(sheet) == nullptr;
}

bool ResultStream::Flush(xsltTransformContextPtr context) {
  if (failed_) return false;
  if (++rows_ < rowsAtOnce_) return true;
  xmlDocPtr result = context->output;
  xmlNodePtr insert = context->insert;
  // Only the page's own tree, never a variable's fragment being built (libxslt points the
  // output at the fragment's document meanwhile). An element the rows drew nothing into yet
  // may still take attributes: a mark in it would refuse them.
  if (result == nullptr || XSLT_IS_RES_TREE_FRAG(result) || insert == nullptr || insert->type != XML_ELEMENT_NODE ||
      insert->doc != result || !InDocument(insert, result) || insert->children == nullptr) {
    return true;
  }
  xmlNodePtr until = xmlNewDocComment(result, BAD_CAST kUntil);
  if (until == nullptr || xmlAddChild(insert, until) == nullptr) {
    xmlFreeNode(until);
    return true;
  }
  rows_ = 0;
  if (!WriteUpTo(result, until)) return false;
  // What stands before the mark is written but the elements it stands in: freed, the last
  // mark with it.
  for (xmlNodePtr node = until; node->parent != nullptr && node->parent->type == XML_ELEMENT_NODE; node = node->parent) {
    while (xmlNodePtr before = node->prev) {
      xmlUnlinkNode(before);
      xmlFreeNode(before);
    }
  }
  xmlNodeSetContent(until, BAD_CAST kWritten);
  wroteSome_ = true;
  // libxslt appends a text to the last one it made while that is the insertion point's last
  // child; the one it remembers may have been freed.
  context->lasttext = nullptr;
  context->lasttsize = 0;
  context->lasttuse = 0;
  return true;
}

bool ResultStream::Finish(xmlDocPtr result) {
  if (failed_) return false;
  if (!wroteSome_) {
    // Nothing written yet: the whole result, straight through.
    failed_ = !SerialiseResult(result, sheet_, nullptr, PassToSink, const_cast<void*>(static_cast<const void*>(&out_)));
    return !failed_;
  }
  return WriteUpTo(result, nullptr);
}

bool ResultStream::WriteUpTo(xmlDocPtr result, xmlNodePtr until) {
  text_.clear();
  failed_ = !SerialiseResult(result, sheet_, nullptr, Append, &text_);
  std::size_t from = 0;
  if (!failed_ && wroteSome_) {
    from = text_.find(kWrittenText);
    failed_ = from == std::string::npos;
    from += kWrittenText.size();
  }
  std::size_t to = text_.size();
  if (!failed_ && until != nullptr) {
    to = text_.find(kUntilText, from);
    failed_ = to == std::string::npos;
  }
  if (!failed_) failed_ = !out_(std::string_view(text_).substr(from, to - from));
  return !failed_;
}

}  // namespace varnel::viewer
