/*
 * Holds the rules for drawing, SAF and raster file names, work type codes and drawing kinds. The
 * guideline edition selects between two name layouts, a short one and a long one, through
 * IsLongNameGuideline, and DrawingKindTableEdition picks the kind table that goes with it. Names
 * are converted to UTF-16 first, so positions count characters and not UTF-8 bytes. The functions
 * keep no state of their own, but the kind checks may load a table through DrawingNameContext and
 * so can throw.
 */
#include "drawing_photo/drawing_rules.h"

#include <algorithm>

#include "platform/cp932.h"
#include "platform/text_parts.h"
#include "runtime/value_rules.h"
#include "shared/edition.h"
#include "shared/partial_lists.h"

namespace varnel::drawing_photo {

using namespace shared::edition_literals;

namespace {

using Units = std::u16string;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsDigitOrCapital(char16_t c) { return IsDigit(c) || (c >= u'A' && c <= u'Z'); }
bool IsLowerAscii(char16_t c) { return c >= u'a' && c <= u'z'; }

// Characters from..from+count-1 (1-based), as far as the text has them.
Units Chars(const Units& text, std::size_t from, std::size_t count) {
  // from must be at least 1. A range past the end is shortened, not refused: characters 3 to 7 of
  // "ABCD" are "CD", so callers that need a full length must check it.
  return from - 1 < text.size() ? text.substr(from - 1, count) : Units();
}

// Accepts "001" to "999".
bool IsSerial3(const Units& three) {
  return three.size() == 3 && std::all_of(three.begin(), three.end(), IsDigit) && three != u"000";
}

bool IsResponsibleParty(char16_t c) { return c == u'S' || c == u'D' || c == u'C' || c == u'M'; }

// Characters 3-4 (or 6-7) of the name equal the added kind when the drawing has one,
// else are a kind the drawing-kind table lists for its 工種 (or, for anyKind, could be one).
bool KindMatches(const DrawingNameContext& c, const TZumenJyoho& d, const Units& kind, const std::string& edition) {
  // The order matters: an added kind on the drawing replaces the table altogether, so a standard
  // kind in the name then fails. With anyKind only the shape is tested and no table is loaded.
  const std::string text = platform::Utf16ToUtf8(kind);
  if (!d.TuikaZuSyuRya.empty()) return text == d.TuikaZuSyuRya;
  if (c.anyKind) return shared::HasCodeShape(shared::CodeShape::DrawingKind, text);
  return c.kinds.IsStandard(edition, d.Kosyu, text);
}

Units BaseOf(std::string_view path) {
  return platform::Utf8ToUtf16(platform::WithExtension(platform::FileNamePart(path), ""));
}

bool IsSxf3(std::string_view v) { return v == "3.0" || v == "3.1"; }

}  // namespace

// 土木200805-01 is older than the shared table of guideline texts.
std::string DrawingGuidelineEdition(std::string_view value) {
  // Takes the guideline text as written in the XML and returns the edition code. An unlisted text
  // gives an empty string.
  if (value == "土木200805-01") return "H2005";
  if (value == "土木201603-01") return "H2803";
  if (value == "土木201703-01") return "H2903";
  if (value == "土木202512-01") return "R0712";
  return {};
}

// Expects an edition code such as "H2903", not the guideline text of the XML. Editions other than
// these two use the short layout.
bool IsLongNameGuideline(std::string_view guideline) {
  const shared::Edition edition = shared::Edition::Parse(guideline);
  return edition == "H2903"_edition || edition == "R0712"_edition;
}

bool IsKosyuCode(std::string_view value) {
  if (value.size() != 3 || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // The value is known to be three digits here. "001" to "035" and "100" to "999" pass; "000" and
  // "036" to "099" do not.
  const int n = (value[0] - '0') * 100 + (value[1] - '0') * 10 + (value[2] - '0');
  return (n >= 1 && n <= 35) || n >= 100;
}

// Comparing as text equals comparing as numbers because IsKosyuCode has already fixed the length
// at three digits.
bool IsAddedKosyuCode(std::string_view value) { return IsKosyuCode(value) && value >= "100"; }

// An added kind must have the shape of a kind but not be one that the H2005 table already lists
// for the drawing's Kosyu.
bool IsAddedDrawingKind(const DrawingNameContext& c, const TZumenJyoho& drawing, std::string_view kind) {
  if (!shared::HasCodeShape(shared::CodeShape::DrawingKind, kind)) return false;
  return !c.kinds.IsStandard("H2005", drawing.Kosyu, kind);
}

// Short layout, with "D0PL001Z.P21" as an example: party D, one digit or capital, kind PL, serial
// 001, one digit or capital, then four characters of extension. The kind must also pass
// KindMatches; which extensions are allowed is left to IsDrawingFileExt.
bool IsDrawingFileName(const DrawingNameContext& c, const TZumenJyoho& d) {
  const Units name = platform::Utf8ToUtf16(d.ZuFName);
  if (name.size() != 12) return false;
  if (!IsResponsibleParty(name[0]) || !IsDigitOrCapital(name[1])) return false;
  if (!KindMatches(c, d, Chars(name, 3, 2), DrawingKindTableEdition(c.guideline))) return false;
  if (!IsSerial3(Chars(name, 5, 3)) || !IsDigitOrCapital(name[7])) return false;
  return runtime::IsShortFileName(c.policy, d.ZuFName);
}

// Long layout, with "001D0PLZ.P21" as an example: serial 001, party D, one digit or capital, kind
// PL, one digit or capital, then an optional "-" with free text before the extension. The length
// test comes first because the fixed positions are indexed directly.
bool IsLongDrawingFileName(const DrawingNameContext& c, const TZumenJyoho& d) {
  const Units name = platform::Utf8ToUtf16(d.ZuFName);
  if (name.size() > 64 || name.size() < 8) return false;
  if (!IsSerial3(Chars(name, 1, 3)) || !IsResponsibleParty(name[3]) || !IsDigitOrCapital(name[4])) return false;
  if (!KindMatches(c, d, Chars(name, 6, 2), DrawingKindTableEdition(c.guideline))) return false;
  if (!IsDigitOrCapital(name[7]) || !runtime::IsLongBaseFileName(d.ZuFName)) return false;
  // Twelve characters are the eight fixed ones plus an extension, so there is no free part to
  // check.
  if (name.size() <= 12) return true;
  if (name[8] != u'-') return false;
  // The free part after the "-", up to the fourth character from the end.
  for (std::size_t i = 9; i + 3 < name.size(); ++i)
    if (IsLowerAscii(name[i])) return false;
  return true;
}

bool PassesDrawingFileNameRule(const DrawingNameContext& c, const TZumenJyoho& drawing) {
  return IsLongNameGuideline(c.guideline) ? IsLongDrawingFileName(c, drawing) : IsDrawingFileName(c, drawing);
}

// The short-name editions share the H2005 table. A long-name edition is passed on as given and
// becomes part of the table's file name.
std::string DrawingKindTableEdition(std::string_view guideline) {
  return IsLongNameGuideline(guideline) ? std::string(guideline) : std::string("H2005");
}

bool IsDrawingFileExt(const DrawingNameContext& c, const TZumenJyoho& drawing) {
  const std::string ext = platform::ExtensionPart(drawing.ZuFName);
  if (ext == ".P21") return true;
  if (ext == ".P2Z") return shared::Edition::Parse(c.guideline) == "H2803"_edition || IsLongNameGuideline(c.guideline);
  // A TIF is accepted only beside another drawing of the document with the same name and the
  // extension .P21: "D0PL001Z.TIF" needs "D0PL001Z.P21". The differing No keeps a drawing from
  // vouching for itself.
  if (ext != ".TIF") return false;
  const std::string asP21 = platform::WithExtension(drawing.ZuFName, ".P21");
  return std::any_of(c.doc.drawings.begin(), c.doc.drawings.end(), [&](const TZumenJyoho& other) {
    return other.No != drawing.No && other.ZuFName == asP21;
  });
}

std::string DrawingKindOfName(std::string_view guideline, std::string_view fileName) {
  const Units name = platform::Utf8ToUtf16(fileName);
  const std::size_t from = IsLongNameGuideline(guideline) ? 6 : 3;
  // Both characters of the kind must be present, so a short name needs at least 4 characters and a
  // long one at least 7.
  if (name.size() < from + 1) return {};
  return platform::Utf16ToUtf8(Chars(name, from, 2));
}

bool RasterMatchesDrawing(std::string_view sxfVersion, std::string_view raster, std::string_view drawingFileName) {
  const Units r = BaseOf(raster), d = BaseOf(drawingFileName);
  if (r == d) return true;
  return IsSxf3(sxfVersion) && r.size() >= 8 && Chars(r, 1, 7) == Chars(d, 1, 7) && r[7] >= u'1' && r[7] <= u'9';
}

bool IsRasterExtension(std::string_view sxfVersion, std::string_view raster) {
  const std::string ext = platform::ExtensionPart(raster);
  return ext == ".TIF" || (IsSxf3(sxfVersion) && ext == ".JPG");
}

// Lowercase ASCII letters are refused anywhere in the name, extension included. Long-name editions
// also need "-" as the ninth character once the name exceeds 12, and only raster names are held to
// 64 characters here.
bool PassesSafRasterNameRule(std::string_view guideline, std::string_view name, bool raster) {
  const Units n = platform::Utf8ToUtf16(name);
  if (IsLongNameGuideline(guideline)) {
    if (n.size() > 12 && n[8] != u'-') return false;
    if (raster && n.size() > 64) return false;
  }
  return std::none_of(n.begin(), n.end(), IsLowerAscii);
}

}  // namespace varnel::drawing_photo
