// The keyword scan of report PDFs: the block passes and the pieces they use.
#include <sstream>
#include <string>

#include "engine/pdf_inspect.h"
#include "engine/pdf_object_streams.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnel::engine;
  const std::string_view text = varnel::fuzz::AsText(data, size);
  std::istringstream in{std::string(text)};
  pdf::ScanPdf(in);
  pdf::ReadPdfPermissions(text);
  // The sections of the catalog key the input names, however long that key is.
  const std::string rootKey = pdf::PdfObjectKey("/Root ", text);
  std::string_view rest = text, section;
  while (pdf::TakePdfSection(rootKey.empty() ? "1 0 obj" : rootKey, rest, section, pdf::WordStart::ObjectStart)) {
  }
  // The object streams of the whole input, for the object it names as catalog or else object 1.
  const auto object = pdf::ParseObjectKey(rootKey);
  pdf::ObjectStreamSearch streams(object ? *object : pdf::PdfObjectNumber{1, 0});
  streams.Search(text);
  return 0;
}
