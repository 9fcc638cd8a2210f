#pragma once
// The shipped lists that hold only part of the published one (each ends with the partial
// mark, platform/partial_list.h), with the shape every code of the published list has, as
// the standards' fact sheets and the codes of real files show it. A value missing from such
// a list is told as a notice only when it has that shape: a value of another shape is no
// code of the published list either, and keeps the error of its rule.
#include <optional>
#include <string_view>

namespace varnel::shared {

enum class CodeShape {
  Digits8,      // eight half-width digits (orderer codes)
  Digits7,      // seven half-width digits (work-field codes)
  Digits3,      // three half-width digits (route numbers)
  Word,         // one word: no blank, no control character, every character in CP932
  DrawingKind,  // two half-width digits or capitals
  LayerName,    // a responsible-party letter (S, D, C, M in either case), then one or more
                // parts of "-" and half-width capitals or digits (D-STR-BRG)
};

struct PartialList {
  std::string_view stem;  // the list's name before its edition: DATA_<stem><edition>.CSV, <stem><edition>.csv
  CodeShape shape;
};

inline constexpr PartialList kPartialLists[] = {
    {"発注者コード", CodeShape::Digits8},      // 発注者コード, 発注者機関コード, テクリスコード
    {"業務分野コード", CodeShape::Digits7},
    {"業務キーワード", CodeShape::Word},
    {"工事分野", CodeShape::Word},              // the CORINS work classes
    {"工事種類", CodeShape::Word},
    {"工種", CodeShape::Word},
    {"工法", CodeShape::Word},
    {"水系路線等コード", CodeShape::Digits3},  // 水系路線等コード1, 水系路線等コード2
    {"図面種類", CodeShape::DrawingKind},
    {"レイヤ", CodeShape::LayerName},          // the rows hold the name after its letter
    {"測量レイヤ", CodeShape::LayerName},
};

bool HasCodeShape(CodeShape shape, std::string_view value);

// The shape of a list's codes by its name (without "DATA_" and the extension, with its
// edition: "発注者コードH2803"); nullopt for a list that is not a partial one.
std::optional<CodeShape> ShapeOfList(std::string_view list);

// Whether a value missing from the partial list may still be one of the published list's
// codes: it has their shape (any value, for a list of no known shape).
bool MayBeInPublishedList(std::string_view list, std::string_view value);

}  // namespace varnel::shared
