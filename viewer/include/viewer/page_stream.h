#pragma once
// A sheet's HTML result written out while the transform still builds it. Each time a row of
// a long list stands, every part of the result before it but the elements it stands in is
// serialised, handed on and freed, so the tree of a page of many entries is never whole.
// The bytes are those the result serialised whole would give: the parts are cut out of the
// serialiser's own output, between comments no document's text can hold (a control
// character), so only a serialisation that adds no whitespace of its own (indent="no") is
// written so.
#include <libxml/encoding.h>
#include <libxml/xmlIO.h>
#include <libxslt/xsltInternals.h>

#include <functional>
#include <string>
#include <string_view>

namespace varnel::viewer {

// Takes the bytes of a page as they are written; false when they could not be kept.
using ByteSink = std::function<bool(std::string_view)>;

// The encoder of the sheet's declared output; null for UTF-8 (also when none is declared).
xmlCharEncodingHandlerPtr SheetEncoder(xsltStylesheetPtr sheet);
// An output write callback whose target is a const ByteSink*.
int PassToSink(void* target, const char* bytes, int size);
// The result as the sheet's output declares it, encoded by encoder (null: UTF-8), through
// write into target; false when a write was refused.
bool SerialiseResult(xmlDocPtr result, xsltStylesheetPtr sheet, xmlCharEncodingHandlerPtr encoder,
                     xmlOutputWriteCallback write, void* target);

class ResultStream {
 public:
  // Whether a result of the sheet can be written so: HTML in UTF-8, not indented.
  static bool Serves(xsltStylesheetPtr sheet);

  // Written every rowsAtOnce rows: each writing serialises the elements the rows stand in anew.
  ResultStream(xsltStylesheetPtr sheet, const ByteSink& out, unsigned rowsAtOnce = 64)
      : sheet_(sheet), out_(out), rowsAtOnce_(rowsAtOnce) {}
  ResultStream(const ResultStream&) = delete;
  ResultStream& operator=(const ResultStream&) = delete;

  // After a row, while transforming, with everything below the insertion point complete: at
  // every rowsAtOnce-th, writes and frees what stands before it. False once a write failed
  // (nothing more is then written).
  bool Flush(xsltTransformContextPtr context);
  // The rest of the finished result; false when a write failed now or before.
  bool Finish(xmlDocPtr result);
  bool Failed() const { return failed_; }

 private:
  // The result serialised; from the end of the written part to the comment `until` (to the
  // end when none) goes to out.
  bool WriteUpTo(xmlDocPtr result, xmlNodePtr until);

  xsltStylesheetPtr sheet_;
  const ByteSink& out_;
  unsigned rowsAtOnce_;
  unsigned rows_ = 0;        // since the last writing
  bool wroteSome_ = false;  // a comment kWritten then ends the written part
  bool failed_ = false;
  std::string text_;  // one serialisation, reused
};

}  // namespace varnel::viewer
