#pragma once
// Objects compressed into the object streams of a PDF (PDF 1.5 and later): the catalog and the
// outline dictionary of many current writers have no "N 0 obj" header of their own but lie,
// deflated, inside a "/Type /ObjStm" stream. Read without a PDF parser, as the keyword scan
// reads the rest of the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/pdf_inspect.h"  // kPdfBlockSize

namespace varnel::engine::pdf {

// "5 0 obj" (an object key of the scan) -> 5 and 0; nullopt when the key is not a number, a
// blank, a number, a blank and "obj".
struct PdfObjectNumber {
  std::uint64_t number = 0;
  std::uint64_t generation = 0;
};
std::optional<PdfObjectNumber> ParseObjectKey(std::string_view key);

// Looks for one object in the object streams of the work texts of one pass. Each stream's
// dictionary must name /FlateDecode, /N and /First; its header of object-number and offset pairs
// is inflated first, and the rest only as far as the object's end when the stream holds it. What
// is inflated stays within kStreamLimit bytes a stream and kPassLimit bytes a pass, so a stream
// that inflates without end (a bomb) costs a bounded time and memory and holds nothing found.
// A stream that does not inflate, or whose header or offsets do not fit, holds nothing either.
class ObjectStreamSearch {
 public:
  static constexpr std::size_t kStreamLimit = kPdfBlockSize;
  static constexpr std::size_t kPassLimit = 16 * kStreamLimit;

  // Objects in object streams have generation 0: any other generation is never found.
  explicit ObjectStreamSearch(PdfObjectNumber object);

  // Reads the object streams that lie whole in text, in order; every text is a new piece of the
  // file, never one already read.
  void Search(std::string_view text);

  // The object's text as the last stream holding it has it (from its offset to the next
  // object's), or nullopt when no stream held it. A work text that names an encryption
  // dictionary ends the search with nothing found: encrypted streams do not inflate as they are.
  const std::optional<std::string>& Found() const { return found_; }

 private:
  PdfObjectNumber object_;
  std::optional<std::string> found_;
  std::string inflated_;  // one stream's inflated bytes, reused
  std::size_t passBudget_ = kPassLimit;
  bool sawEncryption_ = false;  // what the streams seemed to hold is no object of the file
};

}  // namespace varnel::engine::pdf
