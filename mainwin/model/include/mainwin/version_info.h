#pragma once
// Texts of the version dialog (DlgVer).
#include <string>
#include <vector>

#include "shared/version.h"

namespace varnel::mainwin {

inline constexpr const char* kDlgVerCaption = "バージョン情報";
inline constexpr const char* kProgramTitle = "ヴァルネル";
inline constexpr const char* kVersionLabel = "Version" VARNEL_VERSION_TEXT;
inline constexpr const char* kSupportedHeading = "本ソフトウェアは以下の要領・基準に対応しています";

// The supported standards, one per memo line.
const std::vector<std::string>& SupportedStandards();
// The memo's text: the lines joined with CR LF.
std::string SupportedStandardsText();

}  // namespace varnel::mainwin
