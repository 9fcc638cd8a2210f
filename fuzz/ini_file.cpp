// The INI reader with the Windows profile semantics: reads of a few keys, one write, and
// the read back of what was written.
#include "fuzz_input.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnel::platform;
  const auto file = varnel::fuzz::Scratch::Get().Write("Kankyo.ini", varnel::fuzz::AsText(data, size));
  ReadIniString(file, "PDF", "SIZE", "5");
  ReadIniInt(file, "PDF", "SIZE", 5);
  ReadIniString(file, "", "", "");
  ReadIniString(file, "設定", "フォルダ", "");
  if (WriteIniString(file, "PDF", "SIZE", "7") && ReadIniString(file, "PDF", "SIZE", "") != "7") __builtin_trap();
  return 0;
}
