#pragma once
// The value rules of the drawing check that need no state of the call beyond what they
// are given: guideline editions, 工種 codes, the drawing-kind tables, the file-name rules
// of the 12-character and the long names, extensions, SAF and raster names.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "drawing_photo/drawing_document.h"
#include "runtime/edition.h"

namespace varnel::drawing_photo {

// The guideline edition a 適用要領基準 value sets: "H2005", "H2803", "H2903", "R0712";
// empty for any other value (the H2005 rules then apply).
std::string DrawingGuidelineEdition(std::string_view value);
// H2903 and R0712 take the long file names and the drawing kind at characters 6 and 7.
bool IsLongNameGuideline(std::string_view guideline);

// Three digits "001" to "035" or "100" to "999".
bool IsKosyuCode(std::string_view value);
// Three digits from "100" to "999".
bool IsAddedKosyuCode(std::string_view value);

// The drawing-kind tables 図面種類<edition>.csv of CheckFile, each read on its first use.
// A table that cannot be read ends the call (its error box fails a batch run). A table with
// the partial-list mark holds only part of the standard's kinds.
struct TZumenSyuruiTable {
  std::string wKousyu;
  std::string wZumenSyurui;
};
class DrawingKindTables {
 public:
  explicit DrawingKindTables(std::filesystem::path checkFileFolder) : folder_(std::move(checkFileFolder)) {}
  // IsStandardDrawingKind: a row has exactly this 工種 and this kind.
  bool IsStandard(const std::string& edition, std::string_view kosyu, std::string_view kind);
  bool IsPartial(const std::string& edition);

 private:
  struct Table {
    std::vector<TZumenSyuruiTable> rows;
    bool partial = false;
  };
  const Table& Load(const std::string& edition);
  std::filesystem::path folder_;
  std::map<std::string, Table> tables_;
};

// What the name rules of one drawing look at.
struct DrawingNameContext {
  const DrawingDocument& doc;
  const std::string& guideline;  // the guideline edition, empty when none was accepted
  DrawingKindTables& kinds;
  const runtime::RuntimePolicy& policy;
  bool anyKind = false;  // any kind of the form counts as listed (the name's other parts alone)
};

// IsAddedDrawingKind: two digits or capitals, not a kind of the drawing's 工種 in the H2005 table.
bool IsAddedDrawingKind(const DrawingNameContext& c, const TZumenJyoho& drawing, std::string_view kind);
// IsDrawingFileName (12 characters; H2005, H2803 or no guideline) and IsLongDrawingFileName
// (H2903, R0712), on the drawing's 図面ファイル名.
bool IsDrawingFileName(const DrawingNameContext& c, const TZumenJyoho& drawing);
bool IsLongDrawingFileName(const DrawingNameContext& c, const TZumenJyoho& drawing);
// The file-name rule of the guideline edition.
bool PassesDrawingFileNameRule(const DrawingNameContext& c, const TZumenJyoho& drawing);
// The edition whose drawing-kind table that rule reads.
std::string DrawingKindTableEdition(std::string_view guideline);
// IsDrawingFileExt.
bool IsDrawingFileExt(const DrawingNameContext& c, const TZumenJyoho& drawing);

// The drawing kind a file name carries (characters 3-4, or 6-7 under the long names);
// empty when the name is too short.
std::string DrawingKindOfName(std::string_view guideline, std::string_view fileName);

// A raster name against its drawing's name, and its extension, by the SXF version.
bool RasterMatchesDrawing(std::string_view sxfVersion, std::string_view raster, std::string_view drawingFileName);
bool IsRasterExtension(std::string_view sxfVersion, std::string_view raster);
// The character rule of SAF and raster names.
bool PassesSafRasterNameRule(std::string_view guideline, std::string_view name, bool raster);

}  // namespace varnel::drawing_photo
