#pragma once
// The photo checker: PHOTO\PHOTO.XML element by element in document order, its photo,
// reference-drawing and serial-number lists, the shooting category of each photo that is
// submitted by frequency, and the existence of the listed photos and drawings.
#include <cstdint>
#include <string_view>

#include "runtime/edition.h"
#include "shared/folder_layout.h"
#include "shared/plugin_abi.h"

namespace varnel::drawing_photo {

inline constexpr std::string_view kPhotoXml = "PHOTO\\PHOTO.XML";
using shared::work::kPhoto1File;
using shared::work::kPhotoFile;
using shared::work::kPhotoSFile;

enum PhotoCode : int {
  kPhotoFolderName = 100,
  kReferenceFolderName = 110,
  kPhotoKindUnknown = 120,
  kPhotoGuideline = 130,
  kPhotoFileNameForm = 140,
  kPhotoFileRepeated = 150,
  kPhotoFileMissing = 160,
  kReferenceFileMissing = 165,
  kPhotoSerialRepeated = 170,
  kPhotoSerialLeadingZero = 180,
  kShootingDate = 190,
  kPhotoMainCategory = 200,
  kRepresentativeFlag = 220,
  kKosyuMissing = 230,
  kSyubetuMissing = 240,
  kSaibetuMissing = 250,
  kFrequencyFlag = 260,
};

// MSXMLParsingPhoto.
std::int32_t ParsePhoto(VarnelCall* call, const runtime::RuntimePolicy& policy);
// FileExistsCheckPhoto: PhotoFile.BIN against PHOTO\PIC, then Photo1File.BIN against PHOTO\DRA.
std::int32_t CheckPhotoFilesExist(VarnelCall* call, const runtime::RuntimePolicy& policy);

}  // namespace varnel::drawing_photo
