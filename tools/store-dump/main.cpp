// store-dump FILE: the result store's rows as TSV, in the order the main program reads them.
#include <charconv>
#include <cstdio>
#include <string>

#include "shared/result_store.h"

namespace {

// Tabs and line ends inside a text would break the TSV; they are shown escaped.
std::string Cell(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out.push_back(c);
  }
  return out;
}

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
  std::printf("MNO\tFNAME\tIDX\tNAME\tDATA\tKIND\tLEN\tFIXLEN\tERRSTR\tERR\n");
  for (const auto& r : *rows) {
    std::printf("%d\t%s\t%s\t%s\t%s\t%d\t%d\t%d\t%s\t%d\n", r.mno, Cell(r.fname).c_str(), Number(r.idx).c_str(),
                Cell(r.name).c_str(), Cell(r.data).c_str(), r.kind, r.len, r.fixLen, Cell(r.errStr).c_str(), r.err);
  }
  return 0;
}
