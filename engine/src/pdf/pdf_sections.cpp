// Keyword sections of a PDF's text: the pieces of the scan, on offsets into one view.
#include "engine/pdf_inspect.h"

namespace varnel::engine::pdf {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t PdfSections::Finder::Find(std::string_view text, std::size_t from) {
  // The last answer holds as long as it lies at or after the new position: nothing of the
  // word occurs between the old position and it.
  if (searched_ && from >= from_ && (found_ == kNone || found_ >= from)) return found_;
  std::size_t pos = text.find(needle_, from);
  while (boundary_ && pos != kNone && pos > 0 && IsDigit(text[pos - 1])) pos = text.find(needle_, pos + 1);
  searched_ = true;
  from_ = from;
  found_ = pos;
  return pos;
}

PdfSections::PdfSections(std::string_view text, std::string_view key, bool objectBoundary)
    : text_(text),
      trailer_(key == "trailer"),
      crlfForm_(!key.empty() && key.front() == '\r'),
      key_(std::string(key), objectBoundary),
      crlfKey_(crlfForm_ ? "\r\n" + std::string(key.substr(1)) : std::string(), objectBoundary),
      eof_("%%EOF"),
      endobj_("endobj"),
      dictEnd_(">>") {}

bool PdfSections::Take(std::string_view& section) {
  std::size_t pos = key_.Find(text_, start_);
  if (pos == kNone && crlfForm_) pos = crlfKey_.Find(text_, start_);
  if (pos == kNone) return false;

  if (trailer_) {
    // The trailer section runs from the start of the text to the first end-of-file mark.
    const std::size_t eof = eof_.Find(text_, start_);
    if (eof == kNone) {
      section = Rest();
      return false;
    }
    section = text_.substr(start_, eof + 5 - start_);
    start_ = eof + 5;
    return true;
  }

  start_ = pos;
  std::size_t end = endobj_.Find(text_, pos);
  if (end != kNone) {
    end += 6;
  } else if ((end = dictEnd_.Find(text_, pos)) != kNone) {
    end += 2;
  } else {
    section = Rest();
    return false;
  }
  section = text_.substr(pos, end - pos);
  start_ = end;
  return true;
}

bool TakePdfSection(std::string_view key, std::string_view& text, std::string_view& section, bool objectBoundary) {
  PdfSections sections(text, key, objectBoundary);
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
