#pragma once
// The management file of each medium (INDEX_C.XML / INDEX_D.XML): its work copy with the
// program's DTDs, the media number and total, its edition and plug-in check, and the
// comparison with the first medium's file. Also the services the rest of the run uses:
// byte comparison of two files, the direct-works flag file, the check-target test and
// the request for another medium.
#include <filesystem>
#include <string>

#include "engine/check_verdicts.h"
#include "engine/xml_answer.h"

namespace varnel::engine {

struct Engine;

// What the management file of the medium answers: its media number or total wrong (the
// number check told why), or its answer as any XML's: refused (the run stops), a finding of
// the file-structure list, the user's stop, or passed.
struct IndexAnswer {
  bool numbersFailed = false;
  XmlAnswer answer;
};
IndexAnswer CheckIndexFile(Engine& engine);
IndexVerdict HandleIndexCheckResult(Engine& engine, const IndexAnswer& answer);
// True when a check failed (the failure has been reported).
bool CheckMediaNumbers(Engine& engine, const std::string& numberText, const std::string& totalText);
// MasterIdxData.BIN against WorkIdxData.BIN, ignoring メディア番号.
bool CompareIdxData(const Engine& engine);
bool FilesEqual(const std::filesystem::path& a, const std::filesystem::path& b);
// Appends the byte of the direct-works box to Kresta.BIN.
void WriteDirectWorksFlag(Engine& engine);
// The XML is admitted by the check-target selection.
bool IsCheckTarget(const Engine& engine, const std::string& xmlPath);
// Returns once medium n is in place, or with CancelFlag set.
void AskForOtherMedium(Engine& engine, int mediumNo);

// The management file of the run's kind, "INDEX_C.XML" or "INDEX_D.XML".
std::string IndexFileName(const Engine& engine);

}  // namespace varnel::engine
