// The CP932 decoder and encoder and the byte-length helpers built on them.
#include "fuzz_input.h"
#include "platform/cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnel::platform;
  const std::string_view bytes = varnel::fuzz::AsText(data, size);
  const std::string utf8 = Cp932ToUtf8(bytes);
  Utf8ToCp932(utf8);
  Utf8ToCp932Strict(bytes);
  Cp932Length(utf8);
  Utf16Length(bytes);
  CutCp932Bytes(bytes, size / 2);
  CutToCp932Bytes(utf8, size / 2);
  Utf16ToUtf8(Utf8ToUtf16(bytes));
  Utf32ToUtf8(Utf8ToUtf32(bytes));
  return 0;
}
