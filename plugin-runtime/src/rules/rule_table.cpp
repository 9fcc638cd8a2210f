/*
 * Picks the rule table that fits a file, loads its rows into the call context and looks them up by
 * element name. The table's name is built from the file's path, its edition, the job kind and the
 * naming scheme in the policy. LoadChkTbl drives this: name, read, parse, and a message box on
 * failure. FindRule then serves the lookups on the loaded rows.
 */
#include "runtime/rule_table.h"

#include <cstdint>
#include <cstring>
#include <set>

#include "platform/hooks.h"
#include "platform/int_text.h"
#include "platform/splitters.h"
#include "runtime/call_context.h"
#include "runtime/edition_lookup.h"
#include "runtime/raw_scan.h"
#include "runtime/value_rules.h"
#include "shared/edition.h"
#include "shared/edition_guidelines.h"
#include "shared/edition_registry.h"
#include "shared/folder_layout.h"

namespace varnel::runtime {
namespace {

using namespace shared::edition_literals;

bool Contains(std::string_view path, std::string_view part) { return path.find(part) != std::string_view::npos; }

// Folder and extension go: "BORING\BORING.XML" gives "BORING".
std::string BaseName(std::string_view path) {
  const auto slash = path.rfind('\\');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string Table(std::string_view middle) { return "CHECK_" + std::string(middle) + ".CSV"; }

// The drawing guidelines that name the drawing's rule table where the runtime does so.
constexpr std::string_view kDrawingGuidelines[] = {"土木201703-01", "土木202512-01"};

// Drawing edition named by the drawing's 適用要領基準 where the runtime does so.
std::string DrawingEdition(const CallContext& ctx, std::string_view file, const std::string& ed) {
  const std::string guideline = ReadRawElementValue("適用要領基準", ctx.WorkPath(shared::work::StagedName(file)));
  const std::string named = shared::EditionOfGuidelineAmong(kDrawingGuidelines, file, guideline);
  // A guideline that names no edition leaves the file's own edition in force.
  return named.empty() ? ed : named;
}

// MEET of the H2209 runtime: named by the construction job's 適用要領基準 as the H2209
// plug-in names its documents.
std::string MeetEdition(const CallContext& ctx) {
  return NamingEditionOf(ctx, "INDEX_C.XML", shared::Feature::DocumentNamesBy, "H2209");
}

}  // namespace

// The first of several rows with the same name wins. The result points into the table, so do not
// hold it across a load, which appends rows.
const TChkTbl* FindRule(const TChkTbls& table, std::string_view name) {
  // Every element looks up its row. Names of one length mostly differ at their end
  // (…名称, …番号), so the last eight bytes are compared before the whole.
  const std::size_t n = name.size();
  for (const auto& row : table) {
    if (row.name.size() != n) continue;
    // Shorter names have no eight bytes to read and go straight to the full comparison. The copies
    // avoid reading an integer at an unaligned address.
    if (n >= 8) {
      std::uint64_t a, b;
      std::memcpy(&a, row.name.data() + n - 8, 8);
      std::memcpy(&b, name.data() + n - 8, 8);
      if (a != b) continue;
    }
    if (std::memcmp(row.name.data(), name.data(), n) == 0) return &row;
  }
  return nullptr;
}

// Field 1 is the name, then come kind, len, fixLen, the required flag and the error kind; field 0
// is not used. "1,NAME,4,20,0,T,E" gives kind 4, len 20, fixLen 0 and flag "T". Rows are appended,
// and those read before a bad line stay in the table.
bool ParseRuleTableLines(const std::vector<std::string>& lines, TChkTbls& table) {
  for (const auto& line : lines) {
    if (line == "[EOF]") break;
    const auto f = platform::SplitCommaText(line);
    // The flag must not be empty: its first character is taken below.
    if (f.size() < 7 || f[5].empty()) return false;
    TChkTbl row;
    const auto kind = platform::ParseInt(f[2]), len = platform::ParseInt(f[3]), fixLen = platform::ParseInt(f[4]);
    if (!kind || !len || !fixLen) return false;
    row.kind = *kind;
    row.len = *len;
    row.fixLen = *fixLen;
    row.name = f[1];
    row.null = f[5].substr(0, 1);
    row.errKind = f[6];
    table.push_back(std::move(row));
  }
  return true;
}

// The tests look for parts of the whole path, folders included, and the first hit decides, so
// their order matters.
std::string RuleTableFileName(CallContext& ctx, std::string_view file) {
  const RuleTableNaming naming = ctx.policy.naming;
  if (naming == RuleTableNaming::R0203) {
    std::error_code ec;
    // This sets the job kind for the whole call context, not just for this name. INDEX_D.XML wins
    // when both exist; with neither, the former kind stays.
    if (std::filesystem::exists(ctx.WorkPath(shared::work::StagedName("INDEX_D.XML")), ec)) ctx.checkKind = "D";
    else if (std::filesystem::exists(ctx.WorkPath(shared::work::StagedName("INDEX_C.XML")), ec)) ctx.checkKind = "C";
  }
  const shared::Edition edition = GetFileEdition(ctx.workFolder, file);
  const std::string ed = edition.Code();
  const std::string base = BaseName(file);
  const std::string& k = ctx.checkKind;
  // Boring files take the edition of BORING.XML, not their own. As a lambda, it is looked up only
  // in the branches that need it.
  const auto boringEdition = [&] { return GetFileEdition(ctx.workFolder, "BORING\\BORING.XML").Code(); };

  if (naming == RuleTableNaming::R0203 && Contains(file, "REGISTER"))
    return edition < "R0203"_edition ? Table(base + ed) : Table(base + "_" + k + ed);
  if (Contains(file, "DRAWING")) {
    const bool byGuideline = naming == RuleTableNaming::H2005 || naming == RuleTableNaming::R0203;
    return Table("DRAWING" + (byGuideline ? DrawingEdition(ctx, file, ed) : ed));
  }
  if (naming == RuleTableNaming::H2209 && Contains(file, "MEET"))
    return shared::EditionBefore(MeetEdition(ctx), "H2803") ? Table(base + ed) : Table(base + "H2803");
  if (Contains(file, "PHOTO")) {
    // H1606 puts the job kind in the name for H1108 alone, the other schemes for every edition
    // before H2005. PHOTO.XML of H1108 in a "D" job gives CHECK_PHOTO_DH1108.CSV.
    const bool withKind = naming == RuleTableNaming::H1606 ? edition == "H1108"_edition : edition < "H2005"_edition;
    return withKind ? Table(base + "_" + k + ed) : Table(base + ed);
  }
  if (Contains(file, "BED")) return Table("BED" + boringEdition());
  // This must precede the "SURV_" test, which matches these paths too and would send them to the
  // common SURVXXX table.
  if (naming != RuleTableNaming::H1606 && Contains(file, "SURV_DOC")) return Table("SURV_DOC" + ed);
  if (Contains(file, "SURV_")) return Table("SURVXXX" + ed);
  if (naming == RuleTableNaming::H1606 && (Contains(file, "STB") || Contains(file, "STA") || Contains(file, "STS")))
    return Table("STB" + boringEdition());
  return Table(base + ed);
}

void ShowTableFailure(const std::string& text) {
  platform::MessageBoxRequest box;
  box.text = text;
  box.caption = "メッセージ";
  box.icon = platform::BoxIcon::Error;
  box.failsUnattendedRun = true;
  platform::ShowMessageBox(box);
}

bool LoadChkTbl(CallContext& ctx, std::string_view file) {
  const std::filesystem::path path = ctx.CheckFileFolder() / RuleTableFileName(ctx, file);
  const auto table = platform::ReadRequiredTable(path);
  // An unreadable table and a malformed line end alike, in the box below and a false result.
  const bool ok = table && ParseRuleTableLines(table->lines, ctx.rules);
  // Without its rules the XML is checked in part only: no unattended run may pass.
  if (!ok) ShowTableFailure("チェックファイルが有りません。" + platform::MissingDataFileText(path));
  return ok;
}

void TellMissingTableOnce(const std::filesystem::path& file) {
  // One box per table and call, however many values look it up.
  static struct {
    std::uint64_t call = 0;
    std::set<std::filesystem::path> files;
  } told;
  // A new call number empties the set, so a table still missing is reported again in the next
  // call.
  if (told.call != CallNumber()) {
    told.call = CallNumber();
    told.files.clear();
  }
  if (told.files.insert(file).second) ShowTableFailure(platform::MissingDataFileText(file));
}

}  // namespace varnel::runtime
