#pragma once
// The edition of a management file: the five-character code of the tables and records
// ("H2005", "R0203"), or unknown ("?" in the records). Editions order by era, then by year
// and month, which is the order of their codes as text.
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

#include "shared/editions_export.h"

namespace varnel::shared {

class VARNEL_EDITIONS_API Edition {
 public:
  Edition() = default;  // unknown
  // A code as the tables, records and media write it. "?" is unknown; a text of another
  // form is kept as it was and orders as text, so a damaged record behaves as it always has.
  static Edition Parse(std::string_view code);
  static Edition Unknown() { return {}; }
  // What Parse(code).Ordinal() is, without building the edition: 0 unless the code is known.
  static int OrdinalOf(std::string_view code);

  bool IsKnown() const { return form_ == Form::Known; }
  bool IsUnknown() const { return form_ == Form::Unknown; }
  // The code, byte for byte as parsed; "?" when unknown.
  std::string Code() const { return IsUnknown() ? std::string("?") : text_; }
  // Era, year and month as one number (H2005 -> 12005, R0203 -> 20203); 0 unless known.
  int Ordinal() const { return ordinal_; }

  friend bool operator==(const Edition& a, const Edition& b) { return a.Code() == b.Code(); }
  friend VARNEL_EDITIONS_API std::strong_ordering operator<=>(const Edition& a, const Edition& b);

 private:
  enum class Form { Unknown, Known, Odd };
  Form form_ = Form::Unknown;
  int ordinal_ = 0;
  std::string text_;  // the code as parsed; empty when unknown
};

// An edition a check names by its code: "H2012"_edition.
namespace edition_literals {
inline Edition operator""_edition(const char* code, std::size_t size) { return Edition::Parse({code, size}); }
}  // namespace edition_literals

// For call sites that hold codes: unknown as VersionKanri.BIN and the tables write it.
VARNEL_EDITIONS_API bool IsUnknownEdition(std::string_view code);
VARNEL_EDITIONS_API std::string UnknownEditionCode();

// For call sites that hold codes: whether the edition of a code is before, or from, another.
VARNEL_EDITIONS_API bool EditionBefore(std::string_view code, std::string_view threshold);
inline bool EditionFrom(std::string_view code, std::string_view threshold) { return !EditionBefore(code, threshold); }

}  // namespace varnel::shared
