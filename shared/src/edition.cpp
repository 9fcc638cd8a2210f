#include "shared/edition.h"

namespace varnel::shared {
namespace {

// Eras in the order of their letters: Heisei, then Reiwa.
int EraRank(char letter) {
  if (letter == 'H') return 1;
  if (letter == 'R') return 2;
  return 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int Edition::OrdinalOf(std::string_view code) {
  if (code.size() != 5 || EraRank(code[0]) == 0) return 0;
  int number = 0;
  for (const char c : code.substr(1)) {
    if (!IsDigit(c)) return 0;
    number = number * 10 + (c - '0');
  }
  return EraRank(code[0]) * 10000 + number;
}

Edition Edition::Parse(std::string_view code) {
  Edition e;
  if (code == "?") return e;
  e.text_ = std::string(code);
  e.ordinal_ = OrdinalOf(code);
  e.form_ = e.ordinal_ != 0 ? Form::Known : Form::Odd;
  return e;
}

std::strong_ordering operator<=>(const Edition& a, const Edition& b) {
  // Known and unknown order by ordinal, unknown first, as '?' sorts before the era letters.
  // An odd code is only comparable as text, and as text it keeps its place among the rest.
  if (a.form_ != Edition::Form::Odd && b.form_ != Edition::Form::Odd) return a.ordinal_ <=> b.ordinal_;
  return a.Code().compare(b.Code()) <=> 0;
}

bool IsUnknownEdition(std::string_view code) { return Edition::Parse(code).IsUnknown(); }
std::string UnknownEditionCode() { return Edition::Unknown().Code(); }

bool EditionBefore(std::string_view code, std::string_view threshold) {
  return Edition::Parse(code) < Edition::Parse(threshold);
}

}  // namespace varnel::shared
