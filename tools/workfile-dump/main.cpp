// workfile-dump LAYOUT FILE: the records of a work file, one TSV line each.
#include <cstdio>
#include <string>

#include "common/tsv_cell.h"
#include "shared/record_layouts.h"
#include "shared/work_record.h"

using varnel::tools::TsvCell;

namespace {

void Usage() {
  std::fprintf(stderr, "使い方: workfile-dump LAYOUT FILE\nLAYOUT:");
  for (const auto& layout : varnel::shared::KnownLayouts()) {
    // The name is printed by its length, so it needs no terminating null; the precision of %.*s
    // must be an int, hence the cast.
    std::fprintf(stderr, " %.*s", static_cast<int>(layout.name.size()), layout.name.data());
  }
  std::fprintf(stderr, "\n");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varnel::shared;
  if (argc != 3) {
    Usage();
    return 2;
  }
  const LayoutFields* layout = FindLayout(argv[1]);
  if (layout == nullptr) {
    std::fprintf(stderr, "不明なレイアウトです: %s\n", argv[1]);
    Usage();
    return 2;
  }
  auto records = ReadRecords(argv[2], layout->recordSize);
  if (!records) {
    std::fprintf(stderr, "ファイルを開けません: %s\n", argv[2]);
    return 1;
  }
  // The "#" heads the column of record numbers, which count from 0 in file order.
  std::string line = "#";
  for (const FieldPlace& f : layout->fields) line += "\t" + std::string(f.name);
  std::printf("%s\n", line.c_str());
  for (std::size_t i = 0; i < records->size(); ++i) {
    line = std::to_string(i);
    for (const FieldPlace& f : layout->fields) {
      line += '\t';
      // The layout alone decides how bytes are read: an Int32 by its offset, anything else as text
      // by offset and size, escaped for TSV. Record 0 with the number 7 and a text a, tab, b gives
      // the cells 0, 7 and a\tb.
      line += f.type == FieldType::Int32 ? std::to_string(GetInt32((*records)[i], f.offset))
                                         : TsvCell(GetText((*records)[i], f.offset, f.size));
    }
    std::printf("%s\n", line.c_str());
  }
  return 0;
}
