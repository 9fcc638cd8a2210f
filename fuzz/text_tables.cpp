// The readers of the comma-separated rule tables and table files (CP932 lines, "[EOF]").
#include "fuzz_input.h"
#include "platform/splitters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnel::platform;
  const std::string_view bytes = varnel::fuzz::AsText(data, size);
  for (const std::string& line : SplitCp932Lines(bytes)) {
    SplitCommaText(line);
    SplitQuotedCsv(line);
    SplitQuotedCsvDropEmpty(line);
  }
  ReadTableFile(varnel::fuzz::Scratch::Get().Write("TABLE.CSV", bytes));
  return 0;
}
