/*
 * Groups the finding codes by the XML they concern, drawing or photo, and exposes that one table
 * both through FindingCodes and as a declared object. A new code belongs in the group of its XML;
 * the three file-missing codes used by the drawing existence check, for example, sit under
 * kDrawingXml.
 */
#include "drawing_photo/finding_codes.h"

#include "drawing_photo/drawing_check.h"
#include "drawing_photo/drawing_lists.h"
#include "drawing_photo/photo_check.h"
#include "drawing_photo/traits.h"

namespace varnel::drawing_photo {
namespace {

// The codes by the names the checkers raise them by.
constexpr runtime::FileCodes kCodes[] = {
    {kDrawingXml,
     {kDrawingFileNameForm, kSubFolderRepeated, kDrawingFileMissing, kDrawingExtensionH2005, kDrawingExtension,
      kReferencePointMissing, kPlaneZone, kGuideline, kKosyuCode, kCommonKosyuRepeated, kGeodeticH2005,
      kGeodeticH2803, kGeodeticR0712, kKosyuNotAdded, kAddedKosyuForm, kAddedKosyuRepeated, kDrawingFileRepeated,
      kAddedKindListed, kKosyuNotCommon, kSubFolderUndeclared, kDmsForm, kOutsideJapan, kSxfVersion, kSafRepeated,
      kSafEmpty, kSafNotDrawingName, kSafFileMissing, kRasterCountSxf2, kRasterCountSxf3, kRasterCountDiffers,
      kRasterRepeated, kRasterNotDrawingName, kRasterExtension, kRasterFileMissing, kNoSxfVersion, kSafWithSxf2,
      kSafWithP2z, kRasterWithP2z, kDrawingKindNotInPartialTable}},
    {kPhotoXml,
     {kPhotoFolderName, kReferenceFolderName, kPhotoKindUnknown, kPhotoGuideline, kPhotoFileNameForm,
      kPhotoFileRepeated, kPhotoFileMissing, kReferenceFileMissing, kPhotoSerialRepeated, kPhotoSerialLeadingZero,
      kShootingDate, kPhotoMainCategory, kRepresentativeFlag, kKosyuMissing, kSyubetuMissing, kSaibetuMissing,
      kFrequencyFlag}},
};

}  // namespace

// The table has static storage, so the result stays usable after the call.
runtime::CodeTable FindingCodes() { return kCodes; }

// kCodes is constexpr and thus ready before any dynamic initialisation, so building this object
// does not depend on the order in which other globals are set up.
const runtime::DeclaredCodes kDrawingPhotoCodes{FindingCodes()};

}  // namespace varnel::drawing_photo
