// LumaA, the photo plug-in (edition H2005, which also serves H2209): its exports, with the
// signatures the main program binds.
#include "drawing_photo/photo_check.h"
#include "drawing_photo/traits.h"
#include "shared/drawing_photo_exports.h"

using namespace varnel::drawing_photo;

extern "C" {

VARNEL_EXPORT uint32_t VarnelAbiVersion(void) { return VARNEL_ABI_VERSION; }

VARNEL_EXPORT int32_t MSXMLParsingPhoto(VarnelCall* call) { return ParsePhoto(call, kLumaAPolicy); }
VARNEL_EXPORT int32_t FileExistsCheckPhoto(VarnelCall* call) { return CheckPhotoFilesExist(call, kLumaAPolicy); }

}  // extern "C"
