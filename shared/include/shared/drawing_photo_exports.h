#pragma once
// The exports of the drawing plug-in PlenzA and the photo plug-in LumaA, declared once for
// both sides: the plug-ins define these functions, and the main program binds them by the
// names below, which only compile while the declarations exist. Each export's arguments
// travel in the slots of VarnelCall as the Put/Take pairs here place them.
#include <cstdint>
#include <string>

#include "shared/plugin_abi.h"
#include "shared/plugin_call.h"

extern "C" {
// DRAWING\DRAWING.XML, DRAWINGS\DRAWINGS.XML or DRAWINGF\DRAWINGF.XML: XML path and medium
// number in; CheckStatus in call->status.
int32_t MSXMLParsingDrawing(VarnelCall* call);
// The drawing, SAF and raster lists of one drawing XML against the folder list of its
// folder ("<n*PATH*SIZE>" items) and the number of media; 1 when cancelled.
int32_t FileExistsCheckDraw(VarnelCall* call);   // DRAWING
int32_t FileExistsCheckDrawS(VarnelCall* call);  // DRAWINGS
int32_t FileExistsCheckDrawF(VarnelCall* call);  // DRAWINGF
// PHOTO\PHOTO.XML: XML path, medium number and the set's kind letter in.
int32_t MSXMLParsingPhoto(VarnelCall* call);
// The photos and reference drawings against the folder lists of PHOTO\PIC and PHOTO\DRA.
int32_t FileExistsCheckPhoto(VarnelCall* call);
}

namespace varnel::shared::drawing_photo {

struct DrawingParseArgs {
  std::string xmlPath;  // relative to the medium root
  int mediaNo = 0;
};
struct DrawingExistsArgs {
  std::string folderList;  // the engine's folder list of the drawing folder
  int mediaCount = 0;
};
struct PhotoParseArgs {
  std::string xmlPath;
  int mediaNo = 0;
  std::string checkKind;  // "C" or "D": the rule-table name of the editions before H2005
};
struct PhotoExistsArgs {
  std::string picList;  // the engine's folder list of PHOTO\PIC
  std::string draList;  // the engine's folder list of PHOTO\DRA
  int mediaCount = 0;
};

using ::varnel::shared::Export;

inline constexpr auto kParseDrawing = VARNEL_TYPED_EXPORT(MSXMLParsingDrawing, DrawingParseArgs);
inline constexpr auto kFileExistsCheckDraw = VARNEL_TYPED_EXPORT(FileExistsCheckDraw, DrawingExistsArgs);
inline constexpr auto kFileExistsCheckDrawS = VARNEL_TYPED_EXPORT(FileExistsCheckDrawS, DrawingExistsArgs);
inline constexpr auto kFileExistsCheckDrawF = VARNEL_TYPED_EXPORT(FileExistsCheckDrawF, DrawingExistsArgs);
inline constexpr auto kParsePhoto = VARNEL_TYPED_EXPORT(MSXMLParsingPhoto, PhotoParseArgs);
inline constexpr auto kFileExistsCheckPhoto = VARNEL_TYPED_EXPORT(FileExistsCheckPhoto, PhotoExistsArgs);

// Caller side: the arguments into the slots of one call.
inline void Put(const DrawingParseArgs& a, CallSlots& s) {
  s.xmlPath = a.xmlPath;
  s.mediaNo = a.mediaNo;
  s.extra.clear();
}
inline void Put(const DrawingExistsArgs& a, CallSlots& s) {
  s.folderLists[0] = a.folderList;
  s.mediaCount = a.mediaCount;
}
inline void Put(const PhotoParseArgs& a, CallSlots& s) {
  s.xmlPath = a.xmlPath;
  s.mediaNo = a.mediaNo;
  s.extra = a.checkKind;
}
inline void Put(const PhotoExistsArgs& a, CallSlots& s) {
  s.folderLists[0] = a.picList;
  s.folderLists[1] = a.draList;
  s.mediaCount = a.mediaCount;
}

// Plug-in side: the arguments out of the call.
namespace detail {
inline std::string Slot(const char* text) { return text ? text : ""; }
}  // namespace detail
inline DrawingParseArgs TakeDrawingParseArgs(const VarnelCall& c) { return {detail::Slot(c.xmlPath), c.mediaNo}; }
inline DrawingExistsArgs TakeDrawingExistsArgs(const VarnelCall& c) {
  return {detail::Slot(c.folderLists[0]), c.mediaCount};
}
inline PhotoParseArgs TakePhotoParseArgs(const VarnelCall& c) {
  return {detail::Slot(c.xmlPath), c.mediaNo, detail::Slot(c.extra)};
}
inline PhotoExistsArgs TakePhotoExistsArgs(const VarnelCall& c) {
  return {detail::Slot(c.folderLists[0]), detail::Slot(c.folderLists[1]), c.mediaCount};
}

}  // namespace varnel::shared::drawing_photo
