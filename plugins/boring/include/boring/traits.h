#pragma once
// What differs between the two boring plug-ins built from this family's sources:
// OrtaB (boring edition H2810) is the reference, OrtaA (H2012) differs where the
// table says so. Every check takes its edition's value from here.
#include <cstddef>
#include <span>
#include <string_view>

#include "runtime/edition.h"
#include "runtime/value_rules.h"

namespace varnel::boring {

struct BedEdition;  // the boring log rules (bed_edition.h)

struct BoringTraits {
  std::string_view plugin;   // "OrtaB"
  std::string_view edition;  // the edition its soil lists and boring logs must have
  runtime::BoringPlugin guideline;
  runtime::RuntimePolicy policy;
  std::size_t bedRecordSize;                            // BedFile.BIN
  std::string_view boringLength;                        // length element of a boring in BORING.XML
  std::span<const std::string_view> twoDigitGeodeticTags;  // edition tags of the "00"/"01"/"02" 測地系
  std::span<const std::string_view> longExtensionTags;     // tags of the 55-character OTHRFLS extensions
  std::span<const std::string_view> logKinds;             // accepted 柱状図区分
  bool logKindFullWidthParens;                          // ( and ) compared as （ and ）
  // Soil-test result lists.
  bool publicFlag;                                      // 公開フラグ rules
  std::span<const std::string_view> methodCodes;        // test method codes
  // Test data sheets.
  std::string_view sheetIndexDtd;                       // "T_IND_04.DTD"
  std::string_view sheetGroupDtd;                       // "T_GRP_04.DTD"
  std::span<const std::string_view> graphCodes;         // test codes with a graph section
  const BedEdition& (*bed)();
};

extern const BoringTraits kOrtaA;  // H2012
extern const BoringTraits kOrtaB;  // H2810

// Whether tag is one of tags.
bool HasTag(std::span<const std::string_view> tags, std::string_view tag);

}  // namespace varnel::boring
