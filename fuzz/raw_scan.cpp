// The raw element-text scanner: element texts, every occurrence of several elements, a
// contained text and quoted values, over the input as a file, with the callers' block sizes
// and a tiny one that cuts every tag.
#include <array>
#include <string>

#include "fuzz_input.h"
#include "shared/raw_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnel::shared;
  const auto file = varnel::fuzz::Scratch::Get().Write("RAW.XML", varnel::fuzz::AsText(data, size));
  const std::array<std::string, 3> names = {"工事名称", "DTDバージョン", "a"};
  for (std::size_t block : {std::size_t(7), kElementBlock}) {
    ScanElementText(file, "工事名称", block);
    ScanElementTexts(file, names, block);
  }
  ScanElementTexts(file, names);
  HasDtdVersionElement(file);
  ContainsRawText(file, "<!DOCTYPE");
  ScanQuotedValue(file, QuotedValueScan{{"SYSTEM", "PUBLIC"}, true, true, 5});
  ScanQuotedValue(file, QuotedValueScan{{"DTD_VERSION"}, false, false, kQuotedValueBlock});
  ScanDtdVersion(file);
  DtdVersionOf(file, true, false);
  return 0;
}
