// Keyword sections of a PDF's text: the pieces of the scan, on offsets into one view.
#include "engine/pdf_inspect.h"

namespace varnel::engine::pdf {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t FindKey(std::string_view text, std::string_view key, bool objectBoundary) {
  std::size_t pos = text.find(key);
  while (objectBoundary && pos != std::string_view::npos && pos > 0 && IsDigit(text[pos - 1]))
    pos = text.find(key, pos + 1);
  return pos;
}

}  // namespace

bool TakePdfSection(std::string_view key, std::string_view& text, std::string_view& section, bool objectBoundary) {
  std::size_t pos = FindKey(text, key, objectBoundary);
  if (pos == std::string_view::npos && !key.empty() && key.front() == '\r') {
    std::string crlf = "\r\n";
    crlf.append(key.substr(1));
    pos = FindKey(text, crlf, objectBoundary);
  }
  if (pos == std::string_view::npos) return false;

  if (key == "trailer") {
    // The trailer section runs from the start of the text to the first end-of-file mark.
    const std::size_t eof = text.find("%%EOF");
    if (eof == std::string_view::npos) {
      section = text;
      return false;
    }
    section = text.substr(0, eof + 5);
    text.remove_prefix(eof + 5);
    return true;
  }

  text.remove_prefix(pos);
  std::size_t end = text.find("endobj");
  if (end != std::string_view::npos) {
    end += 6;
  } else if ((end = text.find(">>")) != std::string_view::npos) {
    end += 2;
  } else {
    section = text;
    return false;
  }
  section = text.substr(0, end);
  text.remove_prefix(end);
  return true;
}

std::string PdfObjectKey(std::string_view key, std::string_view text) {
  const std::size_t pos = text.find(key);
  if (pos == std::string_view::npos) return {};
  const std::string_view rest = text.substr(pos + key.size());
  const std::size_t r = rest.find('R');
  if (r == std::string_view::npos) return {};  // no reference follows: no object to look for
  std::string objectKey(rest.substr(0, r));
  objectKey += "obj";
  return objectKey;
}

bool HasPdfHeader(std::string_view text) {
  // "%PDF-1.0" to "%PDF-1.7": one search for the common prefix, then the version digit.
  for (std::size_t pos = text.find("%PDF-1."); pos != std::string_view::npos; pos = text.find("%PDF-1.", pos + 1)) {
    if (pos + 7 < text.size() && text[pos + 7] >= '0' && text[pos + 7] <= '7') return true;
  }
  return false;
}

}  // namespace varnel::engine::pdf
