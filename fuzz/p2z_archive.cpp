// The .P2Z reader: member names and the extraction of the root .P21, with a small inflate
// limit so that a bomb is refused quickly.
#include "engine/drawing_layers.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& scratch = varnel::fuzz::Scratch::Get();
  const auto archive = scratch.Write("DRAWING.P2Z", varnel::fuzz::AsText(data, size));
  const auto folder = scratch.path() / "extracted";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  varnel::engine::ListP2zMembers(archive);
  varnel::engine::ExtractRootP21(archive, folder, 1 << 20);
  return 0;
}
