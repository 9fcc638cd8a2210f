// PlenzA, the drawing plug-in (edition H2005): one parse export for the three drawing
// management files and one existence export per drawing folder, with the signatures the
// main program binds.
#include "drawing_photo/drawing_check.h"
#include "drawing_photo/drawing_lists.h"
#include "drawing_photo/traits.h"
#include "shared/drawing_photo_exports.h"

using namespace varnel::drawing_photo;

namespace {

int32_t ExistsOf(VarnelCall* call, std::string_view xmlPath) {
  return CheckDrawingFilesExist(call, kPlenzAPolicy, *varnel::shared::work::DrawingWorkFilesOf(xmlPath));
}

}  // namespace

extern "C" {

VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

VARNEL_EXPORT int32_t MSXMLParsingDrawing(VarnelCall* call) { return ParseDrawing(call, kPlenzAPolicy); }
VARNEL_EXPORT int32_t FileExistsCheckDraw(VarnelCall* call) { return ExistsOf(call, "DRAWING\\DRAWING.XML"); }
VARNEL_EXPORT int32_t FileExistsCheckDrawS(VarnelCall* call) { return ExistsOf(call, "DRAWINGS\\DRAWINGS.XML"); }
VARNEL_EXPORT int32_t FileExistsCheckDrawF(VarnelCall* call) { return ExistsOf(call, "DRAWINGF\\DRAWINGF.XML"); }

}  // extern "C"
