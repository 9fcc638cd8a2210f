#pragma once
// The value rules of PHOTO\PHOTO.XML that need only their value and the guideline edition.
#include <string>
#include <string_view>

#include "runtime/edition.h"

namespace varnel::drawing_photo {

// The guideline edition a 適用要領基準 value sets: "H2005", "H2209", "H2803", "R0203",
// "R0503"; empty for any other value. Rules compare it as text ("R0203" and later).
std::string PhotoGuidelineEdition(std::string_view value);

// 写真ファイル名: "P" + seven digits or capitals + ".JPG" in 12 characters before R0203; the
// short file-name rule with any extension from R0203 on.
bool IsPhotoFileName(const runtime::RuntimePolicy& policy, std::string_view guideline, std::string_view name);
// 参考図ファイル名: "D" + seven digits or capitals, an extension of 1 to 3 (H2803 and later:
// 55) digits or capitals.
bool IsReferenceDrawingFileName(std::string_view guideline, std::string_view name);

bool IsPhotoMainCategory(std::string_view value);  // 写真-大分類
bool IsPhotoKind(std::string_view value);          // 写真区分 of a 工事 photo

}  // namespace varnel::drawing_photo
