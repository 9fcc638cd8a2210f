/*
 * Checks the boring log XML files listed in the BED work file and records findings against the
 * elements of each log. ParseBedLogs hands RunSheetExport a callback that reads the records and
 * passes them one by one to a single BedLogCheck. For a log, the XML is walked in document order;
 * an element first updates the log's state and is then checked against the generic rules and the
 * edition's rules, so a rule sees only what came before it. Checks that need the complete log, on
 * standards, depth limits and serial numbers, run after the walk.
 */
#include "boring/bed_log.h"

#include <libxml/tree.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "boring/bed_edition.h"
#include "boring/family.h"
#include "boring/sheet_frame.h"
#include "platform/partial_list.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "platform/text_parts.h"
#include "runtime/call_context.h"
#include "runtime/parse_frame.h"
#include "runtime/progress.h"
#include "runtime/rule_table.h"
#include "runtime/unique_list.h"
#include "runtime/value_rules.h"
#include "runtime/work_folder.h"
#include "runtime/xml_walk.h"
#include "shared/boring_calls.h"
#include "shared/boring_records.h"
#include "shared/edition.h"
#include "shared/partial_lists.h"
#include "shared/work_record.h"

namespace varnel::boring {

using namespace shared::edition_literals;

namespace {

constexpr std::string_view kLogHeader[] = {"経度_度", "経度_分", "経度_秒", "緯度_度", "緯度_分",
                                           "緯度_秒", "測地系",  "孔口標高"};
// The order matters: the check of the mesh starts at the third code and reports the three by
// position.
constexpr std::string_view kMeshCodes[] = {"コード1次", "コード2次", "コード3次"};

// A collected value with the ordinal of its element, so that a check after the walk can still
// point at the right place. Only CheckSerials uses err.
struct Indexed {
  int idx = 0;
  std::string data;
  bool err = false;
};

struct GeoTimeCode {
  std::string jidai, code, nendo;
};

// What the element checks keep of one log.
struct BedLogState {
  // Except for the last flag, these maps are keyed by element name. Their transparent comparison
  // allows lookups with a string_view.
  std::map<std::string, std::string, std::less<>> codes;       // RememberedCodes
  std::map<std::string, std::string, std::less<>> logHeader;   // LogHeader
  std::map<std::string, std::string, std::less<>> spt;         // SptPartials
  std::map<std::string, std::vector<Indexed>, std::less<>> depths;
  std::map<std::string, std::string, std::less<>> upper;
  std::vector<Indexed> lugeon, logging, standards;
  std::map<std::string, std::vector<std::string>, std::less<>> judgeCodes;
  // Used only to notice repeats; the codes a class value may use are in judgeCodes.
  std::map<std::string, runtime::UniqueList, std::less<>> judgeSets;
  bool groupHoldsText = false;  // the latest group's content holds text

  // A missing key and an empty value look the same to the caller.
  std::string Get(const std::map<std::string, std::string, std::less<>>& m, std::string_view k) const {
    const auto it = m.find(k);
    return it == m.end() ? std::string() : it->second;
  }
};

bool Has(const std::vector<std::string>& list, std::string_view value) {
  for (const auto& v : list)
    if (v == value) return true;
  return false;
}

// One object serves all logs of a call. header_ and state_ are replaced for each log, while the
// time codes and the edition tag stay. The context, traits and message file are held by reference
// and must outlive it.
class BedLogCheck {
 public:
  BedLogCheck(runtime::CallContext& ctx, const BoringTraits& traits, SheetMessageFile& messages,
              std::vector<GeoTimeCode> geo, std::string editionTag)
      : ctx_(ctx), traits_(traits), ed_(traits.bed()), messages_(messages), geo_(std::move(geo)),
        editionTag_(std::move(editionTag)) {}

  void CheckLog(const shared::BedFileRecord& record) {
    const int mediaNo = record.found;
    const std::string path = "BORING\\DATA\\" + record.data;
    auto opened = OpenSeriesFile(ctx_, traits_, messages_, mediaNo, path, {"CD", "BORING", "DATA", record.data});
    if (!opened) return;
    std::optional<platform::XmlParseResult>& loaded = opened->parse;
    const std::filesystem::path& workCopy = opened->workCopy;

    // Row copies the file and media number into its findings, so both must be set before anything
    // is checked.
    ctx_.file = path;
    ctx_.mediaNo = mediaNo;
    header_ = record;
    const xmlNode* root = xmlDocGetRootElement(loaded->document.get());
    ctx_.elementTotal = runtime::CountElementNodes(root);
    ctx_.SendProgress(runtime::kCheckingLabel, path, "", 0, ctx_.elementTotal);
    // The rules of the previous log have to go before those for this file are loaded.
    ctx_.rules.clear();
    runtime::LoadChkTbl(ctx_, path);
    // Without this reset, depths, serial numbers and declared codes of one log would count in the
    // next.
    state_ = BedLogState{};
    ctx_.elementOrdinal = 0;

    runtime::WalkOptions walk;
    // Elements outside the group list leave the flag alone, so it keeps describing the latest
    // listed group while its children are visited.
    walk.enterElement = [this](runtime::CallContext&, std::string_view name, bool holdsText) {
      if (Has(ed_.groups, name)) state_.groupHoldsText = holdsText;
    };
    walk.dispatch = [this](runtime::CallContext&, const runtime::ElementEvent& e) { CheckElement(e.name, e.value); };
    runtime::XmlWalker walker(ctx_, walk);
    walker.Walk(root, path);
    walker.Finish(path);
    const std::string declared = loaded->declaredEncoding;

    // These need the complete lists and the final total length, so they cannot run during the
    // walk.
    CheckAppliedStandards();
    CheckDepthBounds();
    CheckSerials(state_.lugeon, ed_.lugeonNumber);
    CheckSerials(state_.logging, ed_.loggingNumber);
    // Frees the XML tree; root is invalid from here on.
    loaded->document = platform::XmlDocument();
    DeleteWorkCopy(ctx_, workCopy);
    if (!runtime::EncodingStatus(runtime::EncodingPolicy::Status1, path, declared).empty())
      messages_.Write(mediaNo, path, SheetMessage::Encoding, EncodingMessage(path));
  }

 private:
  // Takes the ordinal as a parameter, so a finding can refer to an earlier element than the
  // current one.
  void Row(std::string_view name, std::string_view data, int idx, int code) {
    ctx_.AppendErrRecord(
        {.mno = ctx_.mediaNo, .fname = ctx_.file, .idx = idx, .name = name, .data = data, .err = code});
  }

  // The state of the log as the element adds to it, before its rules run.
  void Collect(const std::string& name, const std::string& value) {
    // Forgetting comes before storing, so a new group starts without the code of the previous one.
    for (const auto& c : ed_.rememberedCodes)
      if (name == c.group) state_.codes.erase(c.element);
    for (const auto& c : ed_.rememberedCodes)
      if (name == c.element) state_.codes[name] = value;
    for (std::string_view h : kLogHeader)
      if (name == h) state_.logHeader[name] = value;
    if (name == ed_.lengthElement) state_.logHeader[name] = value;
    // A new test starts with no parts; otherwise a part left out would be filled in from the test
    // before.
    if (name == kSptStart) state_.spt.clear();
    if (Has(ed_.sptBlows, name) || Has(ed_.sptPenetrations, name)) state_.spt[name] = value;
    for (const auto& u : ed_.upperDepths)
      if (name == u.group) state_.upper.erase(u.element);
    if (name == ed_.lugeonNumber) state_.lugeon.push_back({ctx_.elementOrdinal, value});
    if (name == ed_.loggingNumber) state_.logging.push_back({ctx_.elementOrdinal, value});
    if (name == kSurveyStart) state_.logHeader[name] = value;
    if (name == kAppliedStandard) state_.standards.push_back({ctx_.elementOrdinal, value});
    // The current depth is appended before its rules run, so DepthOrder finds it at the end of the
    // list.
    if (Has(ed_.depthLists, name)) {
      state_.depths[name].push_back({ctx_.elementOrdinal, value});
    } else {
      for (const auto& u : ed_.upperDepths)
        if (name == u.element) state_.upper[name] = value;
    }
    // A code is collected even if it is malformed or repeated, since its own rules run later.
    // Class values using it are then accepted, and only the declaration is reported.
    if (Has(ed_.judgeTables, name) && !value.empty()) state_.judgeCodes[name].push_back(value);
    if (name == kMeshCodes[0] || name == kMeshCodes[1]) state_.logHeader[name] = value;
    if (name == kMeshCodes[2]) {
      state_.logHeader[name] = value;
      CheckMesh();
    }
  }

  // Runs when the third code arrives, so position and codes must come earlier in the log; whatever
  // is absent goes in as empty text.
  void CheckMesh() {
    const auto h = [&](std::string_view k) { return state_.Get(state_.logHeader, k); };
    const std::string lonD = h("経度_度"), lonM = h("経度_分"), lonS = h("経度_秒");
    const std::string latD = h("緯度_度"), latM = h("緯度_分"), latS = h("緯度_秒");
    const std::string c1 = h(kMeshCodes[0]), c2 = h(kMeshCodes[1]), c3 = h(kMeshCodes[2]);
    if (CheckMeshCode({lonD, lonM, lonS, latD, latM, latS}, c1, c2, c3)) return;
    const int n = ctx_.elementOrdinal;
    // The ordinals n-2, n-1 and n rest on the three codes being consecutive elements.
    Row(kMeshCodes[0], c1, n - 2, kBedMesh);
    Row(kMeshCodes[1], c2, n - 1, kBedMesh);
    Row(kMeshCodes[2], c3, n, kBedMesh);
  }

  void CheckElement(const std::string& name, const std::string& raw) {
    const std::string value = raw.empty() ? std::string() : TrimmedValue(raw);
    // Has to come before the generic check, because the rules called from there read the state
    // updated here.
    Collect(name, value);
    runtime::GenericCheckHooks hooks;
    hooks.kinds = kManagementKinds;
    hooks.valueRule = [&](std::string_view, std::string_view n, std::string_view v) { return CheckBedValue(n, v); };
    hooks.valueRuleWhenEmpty = [&](std::string_view n) { return Has(ed_.ruleWhenEmpty, n); };
    // Elements required under a condition are required only while the latest group holds text.
    hooks.requiredWhen = [&](std::string_view, std::string_view) {
      return state_.groupHoldsText;
    };
    runtime::RunGenericCheck(ctx_, ctx_.file, name, value, hooks);
    // The total is compared when it is met, so the parts have to precede it in the log.
    if (name == kSptBlowTotal || name == kSptPenetrationTotal) CheckSptTotal(name, value);
  }

  // Compares a stated total with its parts. With parts 4 and 5 and the third empty, 9 passes and
  // 10 is a finding. If no part is given, or a part or the total is no whole number, nothing is
  // compared; the Whole rule on the elements deals with unreadable values.
  void CheckSptTotal(const std::string& name, const std::string& total) {
    const auto& partNames = name == kSptBlowTotal ? ed_.sptBlows : ed_.sptPenetrations;
    bool anyGiven = false;
    int sum = 0;
    for (const auto& p : partNames) {
      const std::string part = state_.Get(state_.spt, p);
      if (part.empty()) continue;
      anyGiven = true;
      int v = 0;
      if (!IntValue(part, &v)) return;
      sum += v;
    }
    int t = 0;
    if (!anyGiven || !IntValue(total, &t) || t == sum) return;
    // Stands in when the loaded rules have no entry for the element, so the finding is still
    // written, with default name and lengths.
    static const runtime::TChkTbl kNoRule;
    const runtime::TChkTbl* found = runtime::FindRule(ctx_.rules, name);
    const runtime::TChkTbl& r = found ? *found : kNoRule;
    ctx_.AppendAtElement(
        {.name = r.name, .data = total, .kind = r.kind, .len = r.len, .fixLen = r.fixLen, .err = kBedSptTotal});
  }

  // BORING.XML's value of the element for this log.
  std::string BoringValue(std::string_view name) const {
    if (name == "経度_度") return header_.keidoH;
    if (name == "経度_分") return header_.keidoM;
    if (name == "経度_秒") return header_.keidoS;
    if (name == "緯度_度") return header_.idoH;
    if (name == "緯度_分") return header_.idoM;
    if (name == "緯度_秒") return header_.idoS;
    if (name == "測地系") return header_.sokutikei;
    if (name == "孔口標高") return header_.hyoko;
    if (name == "ボーリング連番") return header_.brNo;
    // Reached for 総削孔長 and 総掘進長, so both editions share the fallback. A Same rule on a new element
    // needs its own line above, or it would be compared with the length.
    return header_.length;
  }

  // -1 when the value passes the rule.
  int Apply(const BedRule& rule, std::string_view name, std::string_view value) {
    double x = 0, y = 0;
    int i = 0, j = 0;
    switch (rule.check) {
      case BedCheck::Number:
        return RealValue(value, &x) ? -1 : rule.code;
      case BedCheck::Whole:
        return IntValue(value, &i) ? -1 : rule.code;
      case BedCheck::Date:
        return runtime::CheckDateText(value) ? -1 : rule.code;
      case BedCheck::Codes:
        return Has(rule.codes, value) ? -1 : rule.code;
      case BedCheck::RequiredBy:
        return state_.Get(state_.codes, rule.a) == rule.b && value.empty() ? rule.code : -1;
      case BedCheck::SameText:
        return value == BoringValue(name) ? -1 : rule.code;
      case BedCheck::SameSerial: {
        const std::string field = BoringValue(name);
        // The condition operator binds last, so the whole "or" expression decides between pass and
        // finding.
        return value == field || (IntValue(value, &i) && IntValue(field, &j) && i == j) ? -1 : rule.code;
      }
      case BedCheck::SameNumber: {
        const std::string field = BoringValue(name);
        return value == field || (RealValue(value, &x) && RealValue(field, &y) && x == y) ? -1 : rule.code;
      }
      case BedCheck::SameLogForm: {
        const std::string kubun = ed_.fullWidthLogKind
                                      ? platform::ReplaceAll(platform::ReplaceAll(header_.kubun, "(", "（"), ")", "）")
                                      : header_.kubun;
        for (const auto& f : ed_.logForms)
          if (f.kubun == kubun && f.form == value) return -1;
        return rule.code;
      }
      case BedCheck::Range:
        // The result of the conversion is ignored; the rows place Number before Range, so the text
        // has already been read once.
        RealValue(value, &x);
        return x >= rule.lo && x <= rule.hi ? -1 : rule.code;
      case BedCheck::DepthOrder: {
        // The last entry is the current value and the one before it the previous record's. The
        // depth must truly increase: 2.00 after 2.00 is a finding. A first depth passes.
        const auto& list = state_.depths[std::string(name)];
        if (list.size() < 2) return -1;
        return RealValue(list[list.size() - 1].data, &x) && RealValue(list[list.size() - 2].data, &y) && x > y
                   ? -1
                   : rule.code;
      }
      case BedCheck::UpperDepth: {
        // With no lower depth collected yet there is nothing to overlap, so the first record
        // passes.
        const auto it = state_.depths.find(rule.a);
        if (it == state_.depths.end() || it->second.empty()) return -1;
        return RealValue(value, &x) && RealValue(it->second.back().data, &y) && x >= y ? -1 : rule.code;
      }
      case BedCheck::LowerDepth:
        return RealValue(value, &x) && RealValue(state_.Get(state_.upper, rule.a), &y) && x >= y ? -1 : rule.code;
      case BedCheck::JudgeCode: {
        // Add is called even for a malformed code, so the form finding and the repeat finding can
        // both arise for one value.
        const bool repeated = !state_.judgeSets[std::string(name)].Add(value);
        // The text comparison works as a numeric one because the length is fixed at three digits:
        // 900 fails, 901 and 999 pass.
        const bool form = value.size() == 3 && IsDigits(value) && value >= "901" && value <= "999";
        if (!form) Row(name, value, ctx_.elementOrdinal, kBedJudgeCodeForm);
        return repeated ? rule.code : -1;
      }
      case BedCheck::ClassValue:
        return Has(rule.codes, value) || Has(state_.judgeCodes[rule.a], value) ? -1 : rule.code;
      case BedCheck::LugeonRef:
      case BedCheck::LoggingRef: {
        if (!IntValue(value, &i)) return rule.code;
        // Only numbers met so far are known, so a detail record has to follow the test it refers
        // to.
        for (const auto& n : rule.check == BedCheck::LugeonRef ? state_.lugeon : state_.logging)
          if (IntValue(n.data, &j) && i == j) return -1;
        return rule.code;
      }
      case BedCheck::OwnerCode: {
        const shared::Edition tag = shared::Edition::Parse(editionTag_);
        const std::string list =
            tag == "H2803"_edition || tag == "H2810"_edition ? "発注者コードH2803" : "発注者コードTE40";
        std::string text = runtime::ReadCodeListFile(ctx_.CheckFileFolder(), list);
        const bool partial = platform::StripPartialMark(text);
        // The line breaks on both sides force a whole-line match: 123 is not found inside 1234.
        // The one put in front lets the first line match; the last line matches only if the list
        // ends in a line break.
        if (("\r\n" + text).find("\r\n" + std::string(value) + "\r\n") != std::string::npos) return -1;
        // When the list at hand is only partial and the code may be in the published one, a
        // different finding is given instead of a plain failure.
        return partial && shared::MayBeInPublishedList(list, value) ? kBedOwnerCodeNotInPartialList : rule.code;
      }
      case BedCheck::PeriodOrder: {
        const std::string start = state_.Get(state_.logHeader, kSurveyStart);
        // Dates are compared as text. The finding is written here and -1 returned, so the caller
        // sees a pass and adds no second one; an empty start date is not compared.
        if (!start.empty() && start > value) Row(name, value, ctx_.elementOrdinal, kBedPeriodOrder);
        return -1;
      }
      case BedCheck::GeoTime: {
        // Like the period check, this writes its own finding and returns -1.
        for (const auto& g : geo_)
          if (g.code == value) return -1;
        Row(name, value, ctx_.elementOrdinal, kBedListedCode);
        return -1;
      }
    }
    return -1;
  }

  // The first failing rule ends the row, so later rules may rely on earlier ones having passed.
  // Elements without a row pass.
  int CheckBedValue(std::string_view name, std::string_view value) {
    const auto* rules = ed_.RulesOf(name);
    if (!rules) return -1;
    for (const auto& rule : *rules) {
      const int code = Apply(rule, name, value);
      if (code != -1) return code;
    }
    return -1;
  }

  // Gives at most one finding. An unknown standard is reported at its own element and ends the
  // check. Otherwise the first required standard found missing is reported with empty data, at the
  // last standard stated or, if there is none, at the final ordinal. For H2810, a log stating only
  // JIS A 0205-2012 gets one row.
  void CheckAppliedStandards() {
    std::vector<bool> present(ed_.standards.size(), false);
    for (const auto& s : state_.standards) {
      bool known = false;
      for (std::size_t i = 0; i < ed_.standards.size(); ++i)
        if (s.data == ed_.standards[i]) present[i] = known = true;
      if (!known) {
        Row(kAppliedStandard, s.data, s.idx, kBedStandard);
        return;
      }
    }
    for (bool p : present)
      if (!p) {
        Row(kAppliedStandard, "", state_.standards.empty() ? ctx_.elementOrdinal : state_.standards.back().idx,
            kBedStandard);
        return;
      }
  }

  // Only the last depth of each list is compared. With a length of 20.00, a final 20.00 passes and
  // 20.50 is reported, as is a final depth that is no number. Without a readable length the check
  // is skipped.
  void CheckDepthBounds() {
    double length = 0;
    if (!RealValue(state_.Get(state_.logHeader, ed_.lengthElement), &length)) return;
    for (const auto& name : ed_.depthLists) {
      const auto it = state_.depths.find(name);
      if (it == state_.depths.end() || it->second.empty() || it->second.back().data.empty()) continue;
      double depth = 0;
      const Indexed& last = it->second.back();
      if (!RealValue(last.data, &depth) || depth > length) Row(name, last.data, last.idx, kBedBeyondLength);
    }
  }

  // The first number must be 1 and each later one its predecessor plus one. In 1, 2, 4, 5 only 4
  // is reported, because 5 is compared with the stated 4. After an unreadable number the next one
  // is reported too.
  void CheckSerials(std::vector<Indexed>& numbers, const std::string& name) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      int v = 0, before = 0;
      if (!IntValue(numbers[i].data, &v)) numbers[i].err = true;
      else if (i == 0) numbers[i].err = v != 1;
      else numbers[i].err = !IntValue(numbers[i - 1].data, &before) || v != before + 1;
    }
    for (const auto& n : numbers)
      if (n.err) Row(name, n.data, n.idx, kBedSerial);
  }

  runtime::CallContext& ctx_;
  const BoringTraits& traits_;
  const BedEdition& ed_;
  SheetMessageFile& messages_;
  std::vector<GeoTimeCode> geo_;
  std::string editionTag_;  // OrtaB: the export's edition text; OrtaA: none
  shared::BedFileRecord header_;
  BedLogState state_;
};

// The rows of the edition's geological time code table; the call fails without it.
std::vector<GeoTimeCode> LoadGeologicalTimeCodes(const std::filesystem::path& checkFileFolder, const BedEdition& ed) {
  const auto table = platform::ReadTableFile(checkFileFolder / ed.geoTimeTable);
  if (!table) throw std::runtime_error(ed.geoTimeTable + "を読み込めません。");
  std::vector<GeoTimeCode> rows;
  // Lines with too few columns give empty fields instead of failing.
  const auto field = [](const std::vector<std::string>& f, std::size_t i) {
    return i < f.size() ? platform::ReplaceAll(f[i], "　", " ") : std::string();
  };
  for (const auto& line : table->lines) {
    // Spaces are made full-width before the split and ASCII after it, so either kind ends up as an
    // ASCII space in the loaded rows.
    const auto f = platform::SplitCommaText(platform::ReplaceAll(line, " ", "　"));
    if (field(f, 2) == ed.edition) rows.push_back({field(f, 0), field(f, 1), field(f, 2)});
  }
  return rows;
}

}  // namespace

// The callback captures by reference, which holds because RunSheetExport is given it while the
// traits and the edition tag are still in scope here.
std::int32_t ParseBedLogs(VarnelCall* call, const BoringTraits& traits) {
  SheetExport e;
  e.listFile = kBedFile;
  e.messageFile = "BedErrFile.BIN";
  const std::string editionTag =
      traits.bed().takesEditionTag ? shared::boring::Unpack<shared::boring::BedArgs>(*call).editionTag : "";
  e.checkAll = [&](runtime::CallContext& ctx, SheetMessageFile& messages) {
    const auto raw = shared::ReadRecords(ctx.workFolder / kBedFile, traits.bedRecordSize);
    if (!raw) throw std::runtime_error("作業ファイルBedFile.BINを読み込めません。");
    // The time code table is read once, before the first log, and a missing table stops the call
    // even if there are no records.
    BedLogCheck check(ctx, traits, messages, LoadGeologicalTimeCodes(ctx.CheckFileFolder(), traits.bed()), editionTag);
    for (const auto& bytes : *raw) {
      // A request to stop is looked at here before each record.
      if (ctx.abort) break;
      const shared::BedFileRecord r = shared::DecodeBedFile(bytes, traits.bedRecordSize);
      check.CheckLog(r);
    }
  };
  return RunSheetExport(call, traits, e);
}

}  // namespace varnel::boring
