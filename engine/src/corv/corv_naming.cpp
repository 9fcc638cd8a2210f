/*
 * Checks the names of files and folders below CORV against pattern rules read from a
 * comma-separated table. LoadCorvNamingRules makes the rules, and CheckCorvNames walks the tree
 * with them and appends each offending path to the findings; Clear empties these between runs.
 * Comparisons use UTF-16 units, so that a position in a pattern and the same position in a name
 * line up for Japanese text too. A name is reported only when at least one rule was counted as
 * tried on it; a name that no rule reaches is passed over.
 */
#include "engine/corv_naming.h"

#include <algorithm>
#include <functional>

#include "engine/engine.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "shared/edition_registry.h"

namespace varnel::engine {

namespace fs = std::filesystem;

namespace {

using U16 = std::u16string;

U16 W(const std::string& utf8) { return platform::Utf8ToUtf16(utf8); }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsDigitOrUpper(char16_t c) { return IsDigit(c) || (c >= u'A' && c <= u'Z'); }
bool IsNonZeroOrUpper(char16_t c) { return (c >= u'1' && c <= u'9') || (c >= u'A' && c <= u'Z'); }
bool AllDigits(const U16& s) { return std::all_of(s.begin(), s.end(), IsDigit); }

// Two half-width digits other than "00".
bool IsSerial(const U16& s) { return s.size() == 2 && AllDigits(s) && s != u"00"; }

// An empty path has no parts, while a trailing backslash gives an empty last part. The loop runs
// one step past the end so that the last part is closed like the others.
std::vector<U16> SplitParts(const U16& path) {
  std::vector<U16> parts;
  if (path.empty()) return parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == u'\\') {
      parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The variable part of a name against a pattern part: from the pattern's first "?" on, as
// many characters as the pattern has "?" (cut at the end of the name).
U16 VariablePart(const U16& name, const U16& pattern) {
  const auto marks = FindAllChars(pattern, u"?");
  if (marks.empty() || marks.front() >= name.size()) return {};
  return name.substr(marks.front(), marks.size());
}

// Type 1 allows an empty part or one starting with a digit, but not "0" alone; type 2 is "001" to
// "999"; type 3 adds one digit or capital to such a number; type 4 is "10" to "99". Any other type
// sets no condition.
bool PassesQType(const U16& v, const std::string& qType) {
  if (qType == "1") return v.empty() || (IsDigit(v[0]) && v != u"0");
  if (qType == "2") return v.size() == 3 && AllDigits(v) && v != u"000";
  if (qType == "3") {
    return v.size() == 4 && AllDigits(v.substr(0, 3)) && v.substr(0, 3) != u"000" && IsDigitOrUpper(v[3]);
  }
  if (qType == "4") return v.size() == 2 && AllDigits(v) && v[0] != u'0';
  return true;
}

// A folder part against a file rule's pattern part.
bool FolderPartMatches(const U16& pattern, const U16& part, const std::string& qType) {
  if (pattern.find(u'?') == U16::npos) return pattern == part;
  if (pattern.size() < part.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'?') continue;
    if (i >= part.size() || pattern[i] != part[i]) return false;
  }
  // Stricter than PassesQType for the same type: each variable character must be 1 to 9 or a
  // capital, so a "0" anywhere fails. An empty variable part passes.
  if (qType == "1") {
    const U16 v = VariablePart(part, pattern);
    return std::all_of(v.begin(), v.end(), IsNonZeroOrUpper);
  }
  return true;
}

U16 BaseName(const U16& name) {
  const auto dot = name.find_last_of(u'.');
  return dot == U16::npos ? name : name.substr(0, dot);
}

U16 Extension(const U16& name) {
  const auto dot = name.find_last_of(u'.');
  return dot == U16::npos ? U16() : name.substr(dot);
}

fs::path Child(const fs::path& folder, const std::string& utf8Name) {
  return folder / fs::path(std::u8string(utf8Name.begin(), utf8Name.end()));
}

// Every file below folder, with its folder below CORV ("" directly in it).
void WalkFiles(const fs::path& folder, const std::string& dir,
               const std::function<void(const std::string&, const std::string&)>& visit) {
  for (const platform::DirEntry& entry : platform::ListDirectory(folder)) {
    if (entry.isDirectory) {
      WalkFiles(Child(folder, entry.name), dir.empty() ? entry.name : dir + "\\" + entry.name, visit);
    } else {
      visit(dir, entry.name);
    }
  }
}

}  // namespace

void CorvNameFindings::Clear() {
  ewFolders.clear();
  corvFiles.clear();
  landXmlFiles.clear();
}

// Finds occurrences that do not overlap, from left to right. An empty search text must return at
// once, because the search would otherwise never move on from its position.
std::vector<std::size_t> FindAllChars(const U16& text, const U16& ch) {
  std::vector<std::size_t> positions;
  if (ch.empty()) return positions;
  for (std::size_t at = text.find(ch); at != U16::npos; at = text.find(ch, at + ch.size())) positions.push_back(at);
  return positions;
}

std::string CorvNamingTableName(const std::string& kind, const std::string& edition) {
  return shared::CorvNamingTable(kind, edition);
}

// An unreadable table gives nullopt, which a caller can tell from a table that was read but has no
// lines.
std::optional<std::vector<TCorvFileNaming>> LoadCorvNamingRules(const Engine& engine, const std::string& kind,
                                                                const std::string& edition) {
  const auto table = platform::ReadTableFile(engine.CheckFilePath(CorvNamingTableName(kind, edition)));
  if (!table) return std::nullopt;
  std::vector<TCorvFileNaming> rules;
  for (const std::string& line : table->lines) {
    std::vector<std::string> f = platform::SplitCommaText(line);
    // A short line is filled up with empty fields so that the six reads below are in range; fields
    // after the sixth are kept out of the rule.
    f.resize(std::max<std::size_t>(f.size(), 6));
    rules.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
  }
  return rules;
}

// Judges only names of 12 or more units of the form "UAV...PIC"; others are never called wrong
// here. Only rules of spType "1" whose path has two parts take part, and their order matters,
// since the first one that fits decides.
bool IsEwFolderNameWrong(const std::vector<TCorvFileNaming>& rules, const std::string& folderName) {
  const U16 n = W(folderName);
  if (n.size() < 12 || !n.starts_with(u"UAV") || !n.ends_with(u"PIC")) return false;
  int attempts = 0;
  for (const TCorvFileNaming& rule : rules) {
    if (rule.spType != "1") continue;
    const auto parts = SplitParts(W(rule.path));
    if (parts.size() != 2) continue;
    const U16& p = parts[1];
    // A pattern with no variable part ends the check in the name's favour, whatever rules follow.
    if (p.find(u'?') == U16::npos) return false;
    // A pattern shorter than the name cannot fit, but it counts as tried, so the name is wrong if
    // no later rule fits it.
    if (p.size() < n.size()) {
      ++attempts;
      continue;
    }
    bool matches = true;
    // "*" needs a digit or capital, "?" is left to the qType test after the loop, and other
    // characters must be equal. A pattern longer than the name fails when the name runs out.
    for (std::size_t i = 0; i < p.size() && matches; ++i) {
      if (i >= n.size()) matches = false;
      else if (p[i] == u'*') matches = IsDigitOrUpper(n[i]);
      else if (p[i] != u'?') matches = p[i] == n[i];
    }
    if (!matches) continue;
    ++attempts;
    return !PassesQType(VariablePart(n, p), rule.qType);
  }
  return attempts > 0;
}

// The base name is the device text, one digit or capital, the two-character syurui, a three-digit
// serial other than "000", and then the revision. With device "D1" and syurui "AB", "D10AB001" is
// accepted: the "0" follows the device and "001" is the serial.
bool CheckCorvFileNameParts(const std::string& fileName, const TCorvFileNaming& rule) {
  const U16 base = BaseName(W(fileName));
  const U16 device = W(rule.device);
  const std::size_t l = device.size();
  if (base.size() < l + 6 || base.substr(0, l) != device) return false;
  if (!IsDigitOrUpper(base[l])) return false;
  if (base.substr(l + 1, 2) != W(rule.syurui)) return false;
  const U16 serial = base.substr(l + 3, 3);
  if (!AllDigits(serial) || serial == u"000") return false;
  const U16 rest = base.substr(l + 6);
  // Revision "1" allows any number of trailing digits or capitals, none included. Otherwise the
  // name must end with the serial.
  if (rule.revision == "1") return std::all_of(rest.begin(), rest.end(), IsDigitOrUpper);
  return rest.empty();
}

bool IsCorvFileNameWrong(const std::vector<TCorvFileNaming>& rules, const std::string& dir,
                         const std::string& fileName) {
  std::vector<U16> parts = SplitParts(W(dir));
  // Deeper folders are reduced to their first and last part, so "A\B\C" is matched as "A" and "C".
  if (parts.size() > 2) parts = {parts.front(), parts.back()};
  const std::size_t nameLength = W(fileName).size();
  int attempts = 0;
  for (const TCorvFileNaming& rule : rules) {
    const auto rparts = SplitParts(W(rule.path));
    // A rule with more parts than the folder is skipped, but a rule with fewer is compared on the
    // leading parts only. A one-part rule thus also covers files one level further down.
    if (parts.size() < rparts.size()) continue;
    bool matches = true;
    for (std::size_t k = 0; k < rparts.size() && matches; ++k) {
      matches = FolderPartMatches(rparts[k], parts[k], rule.qType);
    }
    if (!matches || rule.spType == "1") continue;
    // The length here includes the extension. Names too short for the device and the rest are not
    // counted as tried, so they are not reported on account of this rule.
    if (nameLength < W(rule.device).size() + (rule.revision == "1" ? 8 : 7)) continue;
    ++attempts;
    // One rule that accepts the name is enough, even after others have refused it.
    if (CheckCorvFileNameParts(fileName, rule)) return false;
  }
  return attempts > 0;
}

bool IsLandXmlName(const std::string& fileName) {
  const U16 n = W(fileName);
  if (n == u"CHECK.PDF") return true;
  // The shortest full form is 12 units, as in "3DROA_01.XML": "3D", the kind at 2, "_" at 5, the
  // serial at 6. This test has to come before the reads at those positions.
  if (n.size() < 12) return false;
  const U16 kind = n.substr(2, 3);
  if (n.substr(0, 2) != u"3D" || n[5] != u'_' || !IsSerial(n.substr(6, 2))) return false;
  // ROA and LEV must be ".XML" in capitals, while ROI and LEI may have any extension.
  if (kind == u"ROA" || kind == u"LEV") return Extension(n) == u".XML";
  return kind == u"ROI" || kind == u"LEI";
}

void CheckCorvNames(const std::vector<TCorvFileNaming>& rules, const std::string& kind, const fs::path& corvFolder,
                    CorvNameFindings& findings) {
  // The EW folder is looked up without regard to case but always reported as "CORV\EW\", and only
  // its direct subfolders are judged.
  if (kind == "C") {
    if (const auto ew = platform::FindPathNoCase(corvFolder, "EW")) {
      for (const platform::DirEntry& entry : platform::ListDirectory(*ew)) {
        if (entry.isDirectory && IsEwFolderNameWrong(rules, entry.name)) {
          findings.ewFolders.push_back("CORV\\EW\\" + entry.name);
        }
      }
    }
  }
  WalkFiles(corvFolder, "", [&](const std::string& dir, const std::string& name) {
    const std::string rel = dir.empty() ? name : dir + "\\" + name;
    // For kind "D" only files directly in LANDXML are judged, by their fixed form and not by the
    // rules. For the other kinds, files lying directly in CORV are left out because no folder is
    // there to match.
    if (kind == "D") {
      if (dir == "LANDXML" && !IsLandXmlName(name)) findings.landXmlFiles.push_back("CORV\\" + rel);
    } else if (!dir.empty() && IsCorvFileNameWrong(rules, dir, name)) {
      findings.corvFiles.push_back("CORV\\" + rel);
    }
  });
}

}  // namespace varnel::engine
