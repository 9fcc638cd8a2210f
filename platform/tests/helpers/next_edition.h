#pragma once
// The edition a maintainer would add next to an index file, taken from the registry: the
// month after its latest edition, named by a guideline no row has, on a DTD version after the
// file's highest. Tests that add an edition take it from here, so an edition added to the
// shipped data moves them on instead of breaking them.
#include <algorithm>
#include <cstdio>
#include <string>

#include "shared/edition.h"
#include "shared/edition_registry.h"

namespace varnel {

struct NextEdition {
  std::string kind;        // "C", "D"
  std::string like;        // the latest edition, which it copies
  std::string code;        // the month after it
  std::string guideline;   // 土木YYYYMM-01 of that month
  std::string dtd;         // INDE_<kind>NN.DTD of the DTD version after the highest
  std::string dtdVersion;  // NN
  std::string likeDtd, likeDtdVersion, likeGuideline;
};

// The code of the month after an edition's ("R0812" -> "R0901").
inline std::string MonthAfter(const std::string& code) {
  int year = std::stoi(code.substr(1, 2)), month = std::stoi(code.substr(3, 2)) + 1;
  if (month > 12) month = 1, ++year;
  char text[32];
  std::snprintf(text, sizeof text, "%c%02d%02d", code[0], year % 100, month);
  return text;
}

// A guideline of an edition's month in the form the rows write ("R0803" -> 土木202603-01).
inline std::string GuidelineOf(const std::string& code) {
  const int year = std::stoi(code.substr(1, 2)) + (code[0] == 'R' ? 2018 : 1988);
  return "土木" + std::to_string(year) + code.substr(3, 2) + "-01";
}

// The next edition of the kind's index file after skip further months ("after" the next).
inline NextEdition NextEditionOf(const shared::EditionRegistry& registry, const std::string& kind, int skip = 0) {
  const std::string index = "INDEX_" + kind + ".XML";
  NextEdition next{kind, {}, {}, {}, {}, {}, {}, {}, {}};
  int highestDtd = 0;
  const shared::EditionRow* latest = nullptr;
  for (const shared::ManagementFile& file : registry.Files()) {
    if (file.xmlPath != index) continue;
    for (const shared::EditionRow& row : file.editions) {
      if (!row.dtdVersion.empty()) highestDtd = std::max(highestDtd, std::stoi(std::string(row.dtdVersion)));
      if (!row.dtd.empty() && !row.probe.empty() && !row.ruleTable.empty() &&
          (latest == nullptr || shared::Edition::Parse(latest->edition) < shared::Edition::Parse(row.edition))) {
        latest = &row;
      }
    }
  }
  if (latest == nullptr) return next;
  next.like = latest->edition;
  next.likeDtd = latest->dtd;
  next.likeDtdVersion = latest->dtdVersion;
  next.likeGuideline = latest->guideline;
  next.code = MonthAfter(next.like);
  // A guideline may name the same edition of both index files, never two editions.
  const auto namedOtherwise = [&](const std::string& code) {
    return std::any_of(registry.Guidelines().begin(), registry.Guidelines().end(), [&](const shared::GuidelineRow& g) {
      return g.guideline == GuidelineOf(code) && g.edition != code;
    });
  };
  for (int left = skip; left > 0 || namedOtherwise(next.code) || registry.FindIndex(kind, next.code); --left) {
    next.code = MonthAfter(next.code);
  }
  next.guideline = GuidelineOf(next.code);
  char version[16];
  std::snprintf(version, sizeof version, "%02d", highestDtd + 1);
  next.dtdVersion = version;
  next.dtd = "INDE_" + kind + next.dtdVersion + ".DTD";
  return next;
}

}  // namespace varnel
