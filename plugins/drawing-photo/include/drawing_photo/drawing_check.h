#pragma once
// The drawing checker: DRAWING\DRAWING.XML, DRAWINGS\DRAWINGS.XML and DRAWINGF\DRAWINGF.XML.
// The walk only gathers the document; the check pass then judges it element by element
// in a fixed order, and the rows it writes are numbered by that order (the check counter),
// not by the elements' places in the document.
#include <cstdint>
#include <string_view>

#include "runtime/edition.h"
#include "shared/plugin_abi.h"

namespace varnel::runtime {
class CallContext;
}

namespace varnel::drawing_photo {

struct DrawingDocument;
class DrawingRecordFiles;

inline constexpr std::string_view kDrawingXml = "DRAWING\\DRAWING.XML";

// The finding codes of the drawing management files.
enum DrawingCode : int {
  kAddedKindListed = 250,
  kSubFolderRepeated = 110,
  kDrawingFileNameForm = 100,
  kDrawingExtensionH2005 = 130,
  kDrawingExtension = 135,
  kReferencePointMissing = 140,
  kPlaneZone = 150,
  kGuideline = 160,
  kKosyuCode = 170,
  kCommonKosyuRepeated = 175,
  kGeodeticH2005 = 180,
  kGeodeticH2803 = 185,
  kGeodeticR0712 = 186,
  kKosyuNotAdded = 200,
  kAddedKosyuForm = 210,
  kAddedKosyuRepeated = 220,
  kDrawingFileRepeated = 240,
  kKosyuNotCommon = 280,
  kSubFolderUndeclared = 290,
  kDmsForm = 300,
  kOutsideJapan = 310,
  kSxfVersion = 320,
  kSafRepeated = 330,
  kSafEmpty = 340,
  kSafNotDrawingName = 345,
  kRasterCountSxf2 = 360,
  kRasterCountSxf3 = 365,
  kRasterCountDiffers = 370,
  kRasterRepeated = 380,
  kRasterNotDrawingName = 390,
  kRasterExtension = 400,
  kNoSxfVersion = 470,
  kSafWithSxf2 = 480,
  kSafWithP2z = 490,
  kRasterWithP2z = 500,
  // A notice: the name is right but for its drawing kind, which the shipped drawing-kind
  // table lacks; that table holds only part of the standard's kinds.
  kDrawingKindNotInPartialTable = 609,
};

// The check pass over the gathered document (CheckDrawingRecords), then the two lists of
// the layer check (WriteDrawingInfoTsv, WriteAddedLayerTsv). The rows go through ctx, the
// records into files; the drawing-kind tables are read from ctx's CheckFile folder.
void CheckDrawingDocument(runtime::CallContext& ctx, const DrawingDocument& doc, DrawingRecordFiles& files);

// MSXMLParsingDrawing.
std::int32_t ParseDrawing(VarnelCall* call, const runtime::RuntimePolicy& policy);

}  // namespace varnel::drawing_photo
