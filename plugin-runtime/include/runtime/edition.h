#pragma once
// Runtime editions: what differs between the runtimes compiled into the plug-ins
// (FNAME prefixes, rule-table names, DTD lookup keys, character kinds, file-name
// editions) as one small policy value. A plug-in picks its edition's policy and may
// adjust the few fields that are its own (kind 7 of the photo plug-in, the extension
// limits of the file-name rule).
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace varnel::runtime {

class DeclaredCodes;

enum class RuntimeEdition { H1606, H2005, H3103, H2209, R0203 };

// Bit of kind k (1 to 10) in RuntimePolicy::kinds.
constexpr std::uint32_t KindBit(int kind) { return kind >= 1 && kind <= 31 ? (1u << kind) : 0u; }

enum class RuleTableNaming {
  H1606,  // photo tables with the kind letter for H1108 only; STB/STA/STS tables; no SURV_DOC row
  H2005,  // drawing edition from 適用要領基準; photo kind letter before H2005
  H2209,  // drawing keeps its edition; MEET named from INDEX_C's 適用要領基準
  R0203,  // REGISTER with the kind letter from R0203 on; kind from the staging copy
};

struct RuntimePolicy {
  RuntimeEdition edition = RuntimeEdition::H2005;
  bool surveyPrefixes = true;         // "S1", "SY", "SZ" FNAME prefixes besides "1"
  RuleTableNaming naming = RuleTableNaming::H2005;
  bool boringTestDtdKey = false;      // STB/STA/STS looked up as BORING\TEST\STB0000.XML
  bool dtdCategory = false;           // GetDtdFileName also matches field 0
  std::uint32_t kinds = 0;            // KindBit of every character kind available
  bool h3003ShortNames = false;       // H3003 belongs to the IsShortFileName editions
  int shortNameExtMax = 4;            // characters after the dot in IsShortFileName
  // The findings the plug-in declares it can raise; a row of another code stops the call.
  // Null (the runtime's own tests and benchmarks) holds no row to a declaration.
  const DeclaredCodes* codes = nullptr;
};

constexpr std::uint32_t KindBits(std::initializer_list<int> kinds) {
  std::uint32_t bits = 0;
  for (int k : kinds) bits |= KindBit(k);
  return bits;
}

constexpr RuntimePolicy PolicyOf(RuntimeEdition edition) {
  RuntimePolicy p;
  p.edition = edition;
  p.kinds = KindBits({1, 2, 3, 4});
  switch (edition) {
    case RuntimeEdition::H1606:
      p.surveyPrefixes = false;
      p.naming = RuleTableNaming::H1606;
      p.boringTestDtdKey = true;
      p.kinds = KindBits({1, 2, 3, 4, 5, 6, 8, 9, 10});
      break;
    case RuntimeEdition::H2005:
      p.h3003ShortNames = true;
      break;
    case RuntimeEdition::H3103:
      break;
    case RuntimeEdition::H2209:
      p.naming = RuleTableNaming::H2209;
      break;
    case RuntimeEdition::R0203:
      p.naming = RuleTableNaming::R0203;
      p.dtdCategory = true;
      break;
  }
  return p;
}

// The plug-ins' own adjustments.
constexpr RuntimePolicy WithKind7(RuntimePolicy p) { p.kinds |= KindBit(7); return p; }        // LumaA
constexpr RuntimePolicy WithShortNameExtMax(RuntimePolicy p, int max) { p.shortNameExtMax = max; return p; }  // FenraB 55, PlenzA 3
// Every plug-in of a family: the codes it declares.
constexpr RuntimePolicy WithCodes(RuntimePolicy p, const DeclaredCodes& codes) { p.codes = &codes; return p; }

}  // namespace varnel::runtime
