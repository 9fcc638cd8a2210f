// The layer table reader of .P21 drawings (ISO 10303-21 text).
#include "fuzz_input.h"
#include "lister/p21_layer_table.h"

// Opens the input as a .P21 drawing and, when Open returns 0, reads rows until the reader sets the
// end flag; Close follows either way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = varnel::fuzz::Scratch::Get().Write("DRAWING.P21", varnel::fuzz::AsText(data, size));
  varnel::lister::P21LayerTable table;
  if (table.Open(file) == 0) {
    char row[varnel::lister::kRowBufferSize];
    int end = 0;
    while (!end) table.ReadRow(row, &end);
  }
  table.Close();
  return 0;
}
