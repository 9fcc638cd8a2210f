// store-dump FILE: the result store's rows as TSV, in the order the main program reads them.
#include <charconv>
#include <cstdio>
#include <string>

#include "common/tsv_cell.h"
#include "shared/result_store.h"

using varnel::tools::TsvCell;

namespace {

// Without a precision, to_chars gives the shortest text that reads back as the same double, free
// of the locale: 2.0 prints as 2. It writes no terminating null, so the string ends at r.ptr.
std::string Number(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "使い方: store-dump FILE\n");
    return 2;
  }
  std::string error;
  auto rows = varnel::shared::ReadAllRows(argv[1], &error);
  if (!rows) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Printed only after the read succeeded, so a failed read leaves standard output empty.
  std::printf("MNO\tFNAME\tIDX\tNAME\tDATA\tKIND\tLEN\tFIXLEN\tERRSTR\tERR\n");
  for (const auto& r : *rows) {
    std::printf("%d\t%s\t%s\t%s\t%s\t%d\t%d\t%d\t%s\t%d\n", r.mno, TsvCell(r.fname).c_str(), Number(r.idx).c_str(),
                TsvCell(r.name).c_str(), TsvCell(r.data).c_str(), r.kind, r.len, r.fixLen, TsvCell(r.errStr).c_str(),
                r.err);
  }
  return 0;
}
