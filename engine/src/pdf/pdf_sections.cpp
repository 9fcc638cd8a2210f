// Keyword sections of a PDF's text: the pieces of the scan, on offsets into one view.
#include "engine/pdf_inspect.h"

namespace varnel::engine::pdf {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

const SearchWord kEof("%%EOF");
const SearchWord kEndobj("endobj");
const SearchWord kDictEnd(">>");

}  // namespace

PdfKey::PdfKey(std::string_view key, WordStart start)
    : word(std::string(key)), start(start), trailer(key == "trailer") {}

PdfSections::PdfSections(std::string_view text, const PdfKey& key)
    : text_(text),
      key_(key),
      word_(text, key.word, key.start),
      eof_(text, kEof),
      endobj_(text, kEndobj),
      dictEnd_(text, kDictEnd) {}

bool PdfSections::Take(std::string_view& section) {
  const std::size_t pos = word_.Find(start_);
  if (pos == kNone) return false;

  if (key_.trailer) {
    // The trailer section runs from the start of the text to the first end-of-file mark.
    const std::size_t eof = eof_.Find(start_);
    if (eof == kNone) {
      section = Rest();
      return false;
    }
    section = text_.substr(start_, eof + 5 - start_);
    start_ = eof + 5;
    return true;
  }

  start_ = pos;
  std::size_t end = endobj_.Find(pos);
  if (end != kNone) {
    end += 6;
  } else if ((end = dictEnd_.Find(pos)) != kNone) {
    end += 2;
  } else {
    section = Rest();
    return false;
  }
  section = text_.substr(pos, end - pos);
  start_ = end;
  return true;
}

bool TakePdfSection(std::string_view key, std::string_view& text, std::string_view& section, WordStart start) {
  const PdfKey prepared(key, start);
  PdfSections sections(text, prepared);
  const bool taken = sections.Take(section);
  text = sections.Rest();
  return taken;
}

std::string PdfObjectKey(std::string_view key, std::string_view text) {
  const std::size_t pos = text.find(key);
  if (pos == kNone) return {};
  const std::string_view rest = text.substr(pos + key.size());
  const std::size_t r = rest.find('R');
  if (r == kNone) return {};  // no reference follows: no object to look for
  std::string objectKey(rest.substr(0, r));
  objectKey += "obj";
  return objectKey;
}

bool HasPdfHeader(std::string_view text) {
  // "%PDF-1.0" to "%PDF-1.7": one search for the common prefix, then the version digit.
  for (std::size_t pos = text.find("%PDF-1."); pos != kNone; pos = text.find("%PDF-1.", pos + 1)) {
    if (pos + 7 < text.size() && text[pos + 7] >= '0' && text[pos + 7] <= '7') return true;
  }
  return false;
}

}  // namespace varnel::engine::pdf
