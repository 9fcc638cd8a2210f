#pragma once
// The report checker: REPORT\REPORT.XML of a design-work set (the report PDFs in the
// REPORT folder and their original files in REPORT\ORG) and, after the last medium, the
// existence of every listed file on the media, with the medium and size of each report.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "design/traits.h"
#include "shared/folder_layout.h"
#include "shared/plugin_abi.h"

namespace varnel::design {

inline constexpr std::string_view kReportXml = "REPORT\\REPORT.XML";
inline constexpr std::string_view kRepFile = shared::work::kRepFile;
inline constexpr std::string_view kRepOrgFile = shared::work::kRepOrgFile;
inline constexpr std::string_view kRepTitleFile = shared::work::kRepTitleFile;

inline constexpr int kReportNameForm = 100;
inline constexpr int kReportNameRepeated = 110;
inline constexpr int kReportFileMissing = 120;
inline constexpr int kReportOrgFileMissing = 130;
inline constexpr int kReportOrgNumberMismatch = 140;
inline constexpr int kReportZeroOrgSoftware = 150;

// Which plug-ins name the report files by the guideline of INDEX_D.XML the index editions
// say (report-names-by).
struct ReportTraits {
  const DesignTraits* design;
  // Under the naming editions whose reports may have them (zero-originals) a PDF report may
  // declare "0" as its original file, whose software must then be "0" too (MaltoD).
  bool zeroOriginal = false;
};

extern const ReportTraits kReportMaltoA;  // H2005
extern const ReportTraits kReportMaltoB;  // H3103
extern const ReportTraits kReportMaltoD;  // R0403, also for REPORT of R0603

// The parse export; the status comes back in the call.
std::int32_t ParseReport(VarnelCall* call, const ReportTraits& traits);
// The existence export over RepFile.BIN (list of REPORT\ with sizes, slot 0) and
// RepOrgFile.BIN (list of REPORT\ORG\, slot 1).
std::int32_t CheckReportFilesExist(VarnelCall* call, const ReportTraits& traits);

// Whether the "0" original of a PDF report is accepted under this naming edition.
bool AcceptsZeroOriginal(const ReportTraits& traits, std::string_view namingEdition, std::string_view reportFileName);

// "REPORT" + two of 0-9/A-Z + ".PDF", upper case, 12 characters.
bool IsReportFileName(std::string_view name);
// "REP" + two of 0-9/A-Z + "_" + up to two of 0-9/A-Z, then the file-name form of the
// naming edition (the "0" exception of AcceptsZeroOriginal first).
bool IsReportOrgFileName(const ReportTraits& traits, std::string_view namingEdition, std::string_view reportFileName,
                         std::string_view name);
// Characters 4 and 5 of the original equal bytes 7 and 8 of the report's CP932 name.
bool MatchesReportNumber(const ReportTraits& traits, std::string_view namingEdition, std::string_view reportFileName,
                         std::string_view name);

}  // namespace varnel::design
