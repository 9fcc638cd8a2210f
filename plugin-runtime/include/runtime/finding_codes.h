#pragma once
// The finding codes a checker family can raise, per file key as ErrMsg.CSV keys its rows
// ("PLAN\PLAN.XML", "BORING\DATA\BED.XML"), each family in one small table beside its
// sources. A file key a family declares is checked against its rule table too, so the
// generic codes of a value (1 required, 2 character kind, 3 length, 4 fixed length) come
// with it. A test holds each table to the catalogue's texts in every edition that serves
// the file, and the catalogue's checker rows to the tables; a call that raises a code its
// plug-in does not declare stops with the finding's id (CallContext::AppendErrRecord).
#include <compare>
#include <initializer_list>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::runtime {

struct FileCodes {
  std::string_view fileKey;
  std::initializer_list<int> codes;
  // The editions the codes are raised in, as the catalogue writes them ("H2209/H3103");
  // empty: every edition that serves the file.
  std::string_view editions = {};
};
using CodeTable = std::span<const FileCodes>;

// What one plug-in can raise: its family's table and those of the libraries it checks
// with. A sorted table, so that asking costs a search and no allocation.
class DeclaredCodes {
 public:
  // The tables are kept as spans: they live as long as the plug-in's code.
  DeclaredCodes(std::initializer_list<CodeTable> tables);
  bool Declares(std::string_view fileKey, int code) const;

 private:
  struct Entry {
    std::string_view fileKey;
    int code;
    auto operator<=>(const Entry&) const = default;
  };
  // Sorted at the first question: a plug-in is loaded by every run, and most of its calls
  // raise nothing, so its load builds nothing.
  const std::vector<Entry>& Entries() const;

  std::vector<CodeTable> tables_;
  mutable std::once_flag sorted_;
  mutable std::vector<Entry> entries_;
};

// The reason a call stops with when it raises an undeclared finding.
std::string UndeclaredFindingText(std::string_view id);

}  // namespace varnel::runtime
