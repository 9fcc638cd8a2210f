#pragma once
// Rule tables CHECK_*.CSV of the CheckFile folder: one row per element (name, character
// kind, byte length, fixed length, required flag, error kind), the name of the table for
// an XML per runtime edition, and the loader.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::runtime {

class CallContext;

struct TChkTbl {
  std::string name;
  int kind = 0;         // 1 to 10; -1 = no character test
  int len = 0;          // greatest CP932 byte length; 0 = none
  int fixLen = 0;       // required length in UTF-16 units; 0 = none (then len is not tested)
  std::string null;     // first character of field 5: "T" required, "S" conditional
  std::string errKind;  // carried, never read by the generic check
};
using TChkTbls = std::vector<TChkTbl>;

// The first row named exactly name, or null.
const TChkTbl* FindRule(const TChkTbls& table, std::string_view name);

// Appends the rows of the data lines (header already removed, "[EOF]" ends them).
// False at the first faulty line; the rows before it stay.
bool ParseRuleTableLines(const std::vector<std::string>& lines, TChkTbls& table);

// The table's file name for the XML (relative path) by the context's runtime edition.
// The R0203 runtime first sets ctx.checkKind from the staging copy.
std::string RuleTableFileName(CallContext& ctx, std::string_view file);

// The error box of a CheckFile table that cannot be read: the check would be done in part
// only, so a batch run fails with the text.
void ShowTableFailure(const std::string& text);

// A table of the CheckFile folder that a check cannot do without is missing or empty: says so
// as a box that fails an unattended run, once per table and call.
void TellMissingTableOnce(const std::filesystem::path& file);

// Appends the XML's table to ctx.rules. A failure shows "チェックファイルが有りません。" with
// the missing table's name (a batch run fails with it) and returns false, keeping the rows
// read so far.
bool LoadChkTbl(CallContext& ctx, std::string_view file);

}  // namespace varnel::runtime
