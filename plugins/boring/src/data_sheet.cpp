/*
 * Checks the XML data sheets of the ground tests, one for each record of a work file.
 * ParseDataSheets drives a DataSheetCheck through Begin, CheckSheet for the records and End.
 * CheckSheet puts a sheet and its DTD side by side in the work folder's CD folder, loads the
 * sheet, picks the rule tables for its test code and walks its elements. CheckElement keeps track
 * of section, special tags and axis numbers during the walk, since the rules for later elements
 * depend on them. Faults of a sheet as a whole go to the message file, those of single elements to
 * the error records.
 */
#include "boring/data_sheet.h"

#include <libxml/tree.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "boring/family.h"
#include "boring/grndtst.h"
#include "boring/sheet_frame.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/splitters.h"
#include "platform/text_parts.h"
#include "runtime/call_context.h"
#include "runtime/parse_frame.h"
#include "runtime/progress.h"
#include "runtime/rule_table.h"
#include "runtime/unique_list.h"
#include "runtime/work_folder.h"
#include "runtime/xml_walk.h"
#include "shared/boring_calls.h"
#include "shared/boring_records.h"
#include "shared/raw_scan.h"
#include "shared/work_record.h"

namespace varnel::boring {
namespace {

constexpr std::string_view kGraph = "グラフ";

// The character and number kinds of the data sheets.
constexpr std::uint32_t kSheetKinds = runtime::KindBits({1, 2, 3, 4, 5, 6, 8, 9, 10});

// Elements whose latest start is the sheet's remembered group ("S" and "B" rows).
constexpr std::string_view kGroups[] = {
    "グラフ基本情報", "グラフの位置", "データ系列", "軸", "軸タイトル", "目盛", "目盛ラベル", "点", "線", "四角形", "円弧", "文字",
    "修正CBR試験", "供試体体積ノギス法", "供試体体積パラフィン法", "粒径75mmふるい通過分含水比", "平均値", "直接測定法"};
// Elements counted under the special tags of the graph rather than those of the test code.
constexpr std::string_view kGraphParents[] = {"グラフ", "データ系列", "線"};
// データ系列 and 線 stand in both lists: such an element can be counted as a member and can also reset
// the counts of its own members.
constexpr std::string_view kGraphMembers[] = {"データ系列", "軸", "軸タイトル", "目盛", "目盛ラベル", "点",
                                              "線",         "四角形", "円弧",   "文字", "XY値",    "線_XY"};

bool In(std::span<const std::string_view> list, std::string_view v) {
  for (std::string_view x : list)
    if (x == v) return true;
  return false;
}

using G = shared::GrndtstTestRecord;

// The title section against the sheet's entry of GRNDTST.XML.
struct TitleField {
  std::string_view element;
  std::string G::*field;
};
// Pairs a title element with the entry field it must equal; the member pointers let one loop
// compare them all.
const TitleField kTitleFields[] = {
    {"試験コード", &G::sikenCode}, {"試験名称", &G::sikenName},   {"規格番号", &G::kikakuNo},   {"基準番号", &G::kizyunNo},
    {"試験開始年月日", &G::sDate}, {"試験終了年月日", &G::eDate}, {"試験者", &G::sikensya},     {"地点名", &G::titenName},
    {"フォルダ名", &G::folderName}, {"経度_度", &G::keidoH},      {"経度_分", &G::keidoM},      {"経度_秒", &G::keidoS},
    {"緯度_度", &G::idoH},         {"緯度_分", &G::idoM},         {"緯度_秒", &G::idoS},        {"測地系", &G::sokutikei},
    {"標高", &G::hyoko},           {"試料番号", &G::siryoNo},     {"上端深度", &G::upDepth},    {"下端深度", &G::lwDepth},
};

int CheckDataSheetHeaderValue(const G& entry, std::string_view name, std::string_view value) {
  // Title values are compared as text, so 5 against 5.0 is a difference.
  for (const auto& f : kTitleFields)
    if (name == f.element) return value == entry.*f.field ? -1 : kSheetTitleDiffers;
  if (name == "経緯度取得方法_コード") return IsOneOf(value, {"01", "02", "03", "09"}) ? -1 : kSheetPositionMethod;
  if (name == "経緯度読取精度") return IsOneOf(value, {"0", "1", "2", "3", "4"}) ? -1 : kSheetAccuracy;
  if (name == "試料採取情報") return IsOneOf(value, {"0", "1"}) ? -1 : kSheetZeroOne;
  // Characters 3 to 5 of the sheet's file name hold the sample serial, and the value is padded to
  // three digits first: 7 is compared as 007.
  if (name == "試料連番") return LastChars("00", value, 3) == CharsAt(entry.data, 3, 3) ? -1 : kSheetSampleSerial;
  return -1;
}

struct SpeTag1 {
  std::string code, parent;
};
// count is the number of these members met since their parent last started; CheckElement keeps it
// and IsSpeTagRequired reads it.
struct SpeTag2 {
  std::string code, parent, member;
  int count = 0;
};
struct SpeTag3 {
  std::string code, parent, member, tag;
};

// One axis number or one reference to an axis, with the ordinal of its element, because the
// finding is written only after the whole graph has been read.
struct AxisEntry {
  int idx;
  std::string no;
  bool flagged = false;
};

enum class Section { None, Title, Graph, Test };

// The DTD file a document's DOCTYPE names, as written; empty without one.
std::string DoctypeDtd(const std::filesystem::path& file) {
  const auto named = shared::ScanQuotedValue(file, {{"!DOCTYPE"}, false, false, shared::kQuotedValueBlock});
  // A name whose closing quote was not found counts as none.
  return named && named->closed ? std::string(platform::Trim(named->value)) : std::string();
}

// Lines of a special-tag table whose first field is the sheet's code or グラフ; the call
// fails without the table.
std::vector<std::vector<std::string>> SpeTagRows(const std::filesystem::path& file, std::string_view code) {
  const auto lines = platform::ReadCp932Lines(file);
  if (!lines || lines->empty()) throw std::runtime_error(platform::MissingDataFileText(file));
  std::vector<std::vector<std::string>> rows;
  for (const auto& line : *lines) {
    auto f = platform::SplitCommaText(line);
    if (f.empty() || (f[0] != code && f[0] != kGraph)) continue;
    // Filled up to four fields so that LoadSpeTags can read f[3] from a shorter line; what is not
    // there comes out empty.
    f.resize(std::max<std::size_t>(f.size(), 4));
    rows.push_back(std::move(f));
  }
  return rows;
}

// A rule table of the data sheets; nullopt when the file is missing. A line whose numbers
// are not numbers fails the call.
// Whether a file holds nothing but blanks (or cannot be read): a DTD that declares nothing.
bool DeclaresNothing(const std::filesystem::path& file) {
  const auto bytes = platform::ReadFileBytes(platform::PathToUtf8(file));
  return !bytes || bytes->find_first_not_of(" \t\r\n") == std::string::npos;
}

std::optional<runtime::TChkTbls> ReadSheetTable(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  const auto table = platform::ReadRequiredTable(file);
  runtime::TChkTbls rows;
  // Only an absent file gives nullopt, which CheckSheet weighs: fatal for the title and graph
  // tables, an empty table for a test code. A file that is there but cannot be read or parsed ends
  // the call.
  if (!table || !runtime::ParseRuleTableLines(table->lines, rows)) throw std::runtime_error(platform::MissingDataFileText(file));
  return rows;
}

// Checks sheets one after the other and carries state between them: the code list and the title
// and graph tables stay for the whole call, the rest is set anew for each sheet. Begin has to come
// before the first CheckSheet, which looks codes up in the list, and End after the last.
class DataSheetCheck {
 public:
  DataSheetCheck(runtime::CallContext& ctx, const BoringTraits& traits, SheetMessageFile& messages, int mediaNo)
      : ctx_(ctx), traits_(traits), messages_(messages), mediaNo_(mediaNo) {}

  void Begin() {
    // The sheets' own index and group DTDs: without them every sheet would be refused.
    const auto dtdLib = ctx_.programFolder / "DtdLib";
    for (std::string_view dtd : {traits_.sheetIndexDtd, traits_.sheetGroupDtd}) {
      const auto own = platform::PathFromNames(dtdLib, {dtd});
      std::error_code ec;
      // On failure file_size sets ec and returns a value other than zero, so a missing DTD is
      // caught by the second test and an empty one by the first.
      if (!own || std::filesystem::file_size(*own, ec) == 0 || ec) {
        throw std::runtime_error(platform::MissingDataFileText(dtdLib / std::string(dtd)));
      }
      CopyWithin(*own, {"CD", dtd});
    }
    codes_ = LoadTestCodeList(ctx_.CheckFileFolder(), traits_.edition);
  }

  void End() {
    for (std::string_view dtd : {traits_.sheetIndexDtd, traits_.sheetGroupDtd})
      if (const auto p = platform::PathFromNames(ctx_.workFolder, {"CD", dtd})) DeleteWorkCopy(ctx_, *p);
    codes_.clear();
  }

  // Takes one sheet from its staged copy to its findings. A sheet that is not staged is passed
  // over in silence; the other early returns write a message first.
  void CheckSheet(const G& entry) {
    axes_.clear();
    xRefs_.clear();
    yRefs_.clear();
    const std::string path = "BORING\\TEST\\" + entry.folderName + "\\" + entry.data;
    const auto staged = platform::PathFromNames(ctx_.workFolder, {"CD", "BORING", "TEST", entry.folderName, entry.data});
    const auto flat = platform::PathFromNames(ctx_.workFolder, {"CD", entry.data});
    if (!staged || !flat) {
      messages_.Write(mediaNo_, path, SheetMessage::NotChecked, RefusedNameMessage(path));
      return;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*staged, ec)) return;
    DeleteWorkCopy(ctx_, *flat);
    // The sheet moves up to CD, next to where its DTD is copied, because a DOCTYPE that names the
    // DTD without a path is resolved against the document's own folder.
    std::filesystem::copy_file(*staged, *flat, std::filesystem::copy_options::overwrite_existing, ec);

    const TestCode* listed = FindTestCode(entry.sikenCode);
    if (!listed) {
      messages_.Write(mediaNo_, path, SheetMessage::Structure, WrongTestCodeMessage(entry.data));
      return;
    }
    // A listed code that names no DTD of its own (99999, other tests) takes the one its
    // sheet names.
    const std::string dtd = listed->dtdName.empty() ? DoctypeDtd(*staged) : listed->dtdName;
    const auto source = dtd.empty() ? std::nullopt : FindSheetDtd(entry, dtd);
    if (!source) {
      // Not checked without its DTD; a sheet that names no DTD has that fault whatever DTD
      // its code has.
      DeleteWorkCopy(ctx_, *flat);
      if (dtd.empty() || !HasDtdStatement(*staged))
        messages_.Write(mediaNo_, path, SheetMessage::Structure, DtdStatementMessage(entry.data));
      else
        messages_.Write(mediaNo_, path, SheetMessage::Notice, NoDtdNotice(path, entry.sikenCode, dtd));
      return;
    }
    if (source->besideSheet)
      messages_.Write(mediaNo_, path, SheetMessage::Notice, MediumDtdNotice(path, entry.sikenCode, dtd));
    // Only a copy that this sheet brought goes again after it: the shared DTDs, and any
    // other file of that name the work copy held, stay.
    const auto copyTarget = platform::PathFromNames(ctx_.workFolder, {"CD", dtd});
    // Has to be asked before the copy below, which would put a file there in either case.
    const bool heldBefore = copyTarget && std::filesystem::exists(*copyTarget, ec);
    const auto dtdCopy = CopyWithin(source->file, {"CD", dtd});

    std::string error;
    auto loaded = LoadSheet(ctx_, *flat, &error);
    if (!loaded) {
      const bool wrongForm = error.find(platform::kObjectNotFound) != std::string::npos;
      messages_.Write(mediaNo_, path, SheetMessage::Structure, wrongForm ? WrongFormMessage() : error);
      return;
    }
    if (!HasDtdStatement(*staged)) {
      loaded->document = platform::XmlDocument();
      DeleteWorkCopy(ctx_, *flat);
      messages_.Write(mediaNo_, path, SheetMessage::Structure, DtdStatementMessage(entry.data));
      return;
    }

    ctx_.file = path;
    ctx_.mediaNo = mediaNo_;
    entry_ = entry;
    const xmlNode* root = xmlDocGetRootElement(loaded->document.get());
    ctx_.elementTotal = runtime::CountElementNodes(root);
    ctx_.SendProgress(runtime::kCheckingLabel, entry.data, "", 0, ctx_.elementTotal);
    const auto title = ctx_.CheckFileFolder() / ("CHECK_TITLE_" + std::string(traits_.edition) + ".CSV");
    const auto graph = ctx_.CheckFileFolder() / ("CHECK_GRAPH_" + std::string(traits_.edition) + ".CSV");
    // Read with the first sheet that gets this far and kept for the rest, as the file names depend
    // on the edition alone. If both are missing, the error names the title table.
    if (!title_) title_ = ReadSheetTable(title);
    if (!graph_) graph_ = ReadSheetTable(graph);
    if (!title_ || !graph_) {
      throw std::runtime_error("データシートのチェックファイルが有りません。" +
                               platform::MissingDataFileText(title_ ? graph : title));
    }
    // This table depends on the test code and is read again for each sheet. A code without one
    // gets an empty table, and CheckElement then applies the value rule alone.
    testTable_ = ReadSheetTable(ctx_.CheckFileFolder() /
                                ("CHECK_" + entry.sikenCode + "_" + std::string(traits_.edition) + ".CSV"))
                     .value_or(runtime::TChkTbls{});
    LoadSpeTags(entry.sikenCode);
    graphSheet_ = IsGraphTestCode(traits_, entry.sikenCode);
    groupHoldsText_ = false;
    SetSection(Section::None);
    ctx_.elementOrdinal = 0;

    runtime::WalkOptions walk;
    walk.enterElement = [this](runtime::CallContext&, std::string_view name, bool holdsText) {
      // The flag stays until the next group starts, so elements read after a group has ended still
      // see its state.
      if (In(kGroups, name)) groupHoldsText_ = holdsText;
    };
    walk.dispatch = [this](runtime::CallContext&, const runtime::ElementEvent& e) { CheckElement(e.name, e.value); };
    runtime::XmlWalker walker(ctx_, walk);
    walker.Walk(root, entry.data);
    walker.Finish(entry.data);
    // The last graph has no following グラフ基本情報 to set off its check.
    if (graphSheet_) CheckGraphAxisNumbers();
    const std::string declared = loaded->declaredEncoding;
    // root points into this document, so nothing may use it after the reset. The work copy is
    // deleted only once the document is let go.
    loaded->document = platform::XmlDocument();
    DeleteWorkCopy(ctx_, *flat);
    if (dtdCopy && !heldBefore) DeleteWorkCopy(ctx_, *dtdCopy);
    if (!runtime::EncodingStatus(runtime::EncodingPolicy::Status1, entry.data, declared).empty())
      messages_.Write(mediaNo_, path, SheetMessage::Encoding, EncodingMessage(entry.data));
  }

 private:
  // A file copied over the work folder's names; nullopt when a name is refused.
  std::optional<std::filesystem::path> CopyWithin(const std::filesystem::path& from,
                                                  std::initializer_list<std::string_view> target) {
    const auto to = platform::PathFromNames(ctx_.workFolder, target);
    if (!to) return std::nullopt;
    std::error_code ec;
    std::filesystem::copy_file(from, *to, std::filesystem::copy_options::overwrite_existing, ec);
    return to;
  }

  const TestCode* FindTestCode(std::string_view code) const {
    for (const auto& c : codes_)
      if (c.code == code) return &c;
    return nullptr;
  }

  // The DTD of a sheet's test code: the program's own copy, else the one that lay beside
  // the sheet on the medium (staged with it); nullopt when neither exists. An own copy that
  // holds nothing but blanks declares nothing: it is as good as absent.
  struct SheetDtd {
    std::filesystem::path file;
    bool besideSheet = false;
  };
  std::optional<SheetDtd> FindSheetDtd(const G& entry, const std::string& dtd) const {
    std::error_code ec;
    const auto own = platform::PathFromNames(ctx_.programFolder / "DtdLib", {dtd});
    if (own && std::filesystem::is_regular_file(*own, ec) && !DeclaresNothing(*own)) return SheetDtd{*own, false};
    const auto beside = platform::PathFromNames(ctx_.workFolder, {"CD", "BORING", "TEST", entry.folderName, dtd});
    if (beside && std::filesystem::is_regular_file(*beside, ec)) return SheetDtd{*beside, true};
    return std::nullopt;
  }

  void LoadSpeTags(const std::string& code) {
    const auto folder = ctx_.CheckFileFolder();
    spe1_.clear();
    spe2_.clear();
    spe3_.clear();
    for (auto& f : SpeTagRows(folder / "SpeTagData1.csv", code)) spe1_.push_back({f[0], f[1]});
    for (auto& f : SpeTagRows(folder / "SpeTagData2.csv", code)) spe2_.push_back({f[0], f[1], f[2], 0});
    for (auto& f : SpeTagRows(folder / "SpeTagData3.csv", code)) spe3_.push_back({f[0], f[1], f[2], f[3]});
  }

  // The section decides two things at once: which table serves as the context's rules and, through
  // section_, which value rule CheckElement picks.
  void SetSection(Section s) {
    section_ = s;
    static const runtime::TChkTbls kNone;
    ctx_.rules = s == Section::Title ? *title_ : s == Section::Graph ? *graph_ : s == Section::Test ? testTable_ : kNone;
  }

  std::string TagCode(bool graphTag) const { return graphTag ? std::string(kGraph) : entry_.sikenCode; }

  // A tag is required only within the first of its members since the parent started. If the tables
  // list データ系列 under グラフ, the first series of a graph has count 1 and must carry the tag, while
  // the second has count 2 and may leave it out. The first table row with the tag's name settles
  // the matter.
  bool IsSpeTagRequired(std::string_view name) const {
    const std::string code = TagCode(section_ == Section::Graph);
    for (const auto& t : spe3_) {
      if (t.code != code || t.tag != name) continue;
      for (const auto& m : spe2_)
        if (m.code == code && m.member == t.member && m.count == 1) return true;
      return false;
    }
    return false;
  }

  // Counts, axis lists and section are brought up to date first, because the element itself is
  // then judged by them.
  void CheckElement(const std::string& name, const std::string& raw) {
    const std::string parentCode = TagCode(In(kGraphParents, name));
    // A starting parent sets its members' counts back to zero. This comes before the counting
    // below, so an element that is parent and member at once clears its own members and is still
    // counted itself.
    for (const auto& p : spe1_)
      if (p.code == parentCode && p.parent == name) {
        for (auto& m : spe2_)
          if (m.code == parentCode && m.parent == name) m.count = 0;
        break;
      }
    const std::string memberCode = TagCode(In(kGraphMembers, name));
    for (auto& m : spe2_)
      if (m.code == memberCode && m.member == name) {
        ++m.count;
        break;
      }
    if (name == "グラフ基本情報") {
      // グラフ基本情報 opens the next graph, so the numbers gathered for the one before are judged now
      // and cleared only afterwards.
      CheckGraphAxisNumbers();
      axes_.clear();
      xRefs_.clear();
      yRefs_.clear();
    }
    // Only graph codes enter the graph and test sections. In other sheets these elements end the
    // title section, and what follows is judged without a table.
    if (name == "標題情報") SetSection(Section::Title);
    else if (name == kGraph) SetSection(graphSheet_ ? Section::Graph : Section::None);
    else if (name == "試験情報" || name == "コメント") SetSection(graphSheet_ ? Section::Test : Section::None);
    if (section_ == Section::Graph) {
      if (name == "使用するX軸番号") xRefs_.push_back({ctx_.elementOrdinal, raw});
      else if (name == "使用するY軸番号") yRefs_.push_back({ctx_.elementOrdinal, raw});
      else if (name == "軸番号") axes_.push_back({ctx_.elementOrdinal, raw});
    }

    const std::string value = TrimmedValue(raw);
    const auto valueRule = [&](std::string_view n, std::string_view v) {
      if (section_ == Section::Title) return CheckDataSheetHeaderValue(entry_, n, v);
      if (section_ == Section::Graph) return CheckDataSheetGraphValue(n, v);
      return CheckDataSheetValue(entry_.sikenCode, n, v);
    };
    // An element without a row of its section's table (a test code without a table of its
    // own) has no generic rule, but its value rule still holds, and the finding names the
    // element.
    if (!runtime::FindRule(ctx_.rules, name)) {
      // An empty value is no finding here, as no table row says that it is required.
      const int code = value.empty() ? -1 : valueRule(name, value);
      if (code != -1)
        ctx_.AppendErrRecord({.mno = mediaNo_,
                              .fname = ctx_.file,
                              .idx = ctx_.elementOrdinal,
                              .name = name,
                              .data = value,
                              .err = code});
      return;
    }

    runtime::GenericCheckHooks hooks;
    hooks.kinds = kSheetKinds;
    hooks.valueRule = [&](std::string_view, std::string_view n, std::string_view v) { return valueRule(n, v); };
    // Answers whether the element is required: flag A asks for the special tag, S for text in the
    // latest group, and B for both at once. With other flags the answer is no.
    hooks.requiredByFlag = [&](std::string_view flag, std::string_view n) {
      const bool special = (flag == "A" || flag == "B") && IsSpeTagRequired(n);
      if (flag == "A") return special;
      if (flag == "S" || (flag == "B" && special)) return groupHoldsText_;
      return false;
    };
    runtime::RunGenericCheck(ctx_, ctx_.file, name, value, hooks);
  }

  // Axis numbers must run 1, 2, 3 in each graph, and a reference must name one of them. Each
  // number is held against the last one read, so 1, 2, 4, 5 flags only 4, while 1, x, 3 flags x
  // and also 3, which has no number before it. Empty numbers are passed over and do not break the
  // sequence.
  void CheckGraphAxisNumbers() {
    bool previousNumber = false;
    int previous = 0;
    bool first = true;
    for (auto& a : axes_) {
      if (a.no.empty()) continue;
      int v = 0;
      const bool number = IntValue(a.no, &v);
      a.flagged = !number || (first ? v != 1 : !previousNumber || v != previous + 1);
      first = false;
      previousNumber = number;
      previous = v;
    }
    const auto referenced = [&](std::vector<AxisEntry>& refs) {
      for (auto& r : refs) {
        if (r.no.empty()) continue;
        bool found = false;
        // Compared as text, so a reference 01 does not find axis 1.
        for (const auto& a : axes_) found = found || a.no == r.no;
        r.flagged = !found;
      }
    };
    referenced(xRefs_);
    referenced(yRefs_);
    const auto rows = [&](const std::vector<AxisEntry>& list, std::string_view name, int code) {
      for (const auto& a : list)
        if (a.flagged)
          ctx_.AppendErrRecord(
              {.mno = mediaNo_, .fname = ctx_.file, .idx = a.idx, .name = name, .data = a.no, .err = code});
    };
    rows(axes_, "軸番号", kSheetAxisNumber);
    rows(xRefs_, "使用するX軸番号", kSheetAxisReference);
    rows(yRefs_, "使用するY軸番号", kSheetAxisReference);
  }

  runtime::CallContext& ctx_;
  const BoringTraits& traits_;
  SheetMessageFile& messages_;
  int mediaNo_;
  std::vector<TestCode> codes_;
  std::optional<runtime::TChkTbls> title_, graph_;
  runtime::TChkTbls testTable_;
  std::vector<SpeTag1> spe1_;
  std::vector<SpeTag2> spe2_;
  std::vector<SpeTag3> spe3_;
  std::vector<AxisEntry> axes_, xRefs_, yRefs_;
  G entry_;
  bool graphSheet_ = false;
  bool groupHoldsText_ = false;  // the latest group's content holds text
  Section section_ = Section::None;
};

}  // namespace

bool IsGraphTestCode(const BoringTraits& traits, std::string_view code) { return In(traits.graphCodes, code); }

// checkAll refers to locals of this function, so it may run only while RunSheetExport is at work.
std::int32_t ParseDataSheets(VarnelCall* call, const BoringTraits& traits) {
  SheetExport e;
  e.listFile = kGrndtst3File;
  e.messageFile = "DataSheetErrFile.BIN";
  const int mediaNo = shared::boring::Unpack<shared::boring::DataSheetArgs>(*call).mediaNo;
  e.checkAll = [&](runtime::CallContext& ctx, SheetMessageFile& messages) {
    const auto raw = shared::ReadRecords(ctx.workFolder / kGrndtst3File, shared::kRecordSize<G>);
    if (!raw) throw std::runtime_error("作業ファイルBoringGrndtst3File.BINを読み込めません。");
    DataSheetCheck check(ctx, traits, messages, mediaNo);
    check.Begin();
    for (const auto& bytes : *raw) {
      // An abort leaves only the loop, so that End still removes the shared DTDs.
      if (ctx.abort) break;
      G r;
      shared::Decode(bytes, r);
      check.CheckSheet(r);
    }
    check.End();
  };
  return RunSheetExport(call, traits, e);
}

}  // namespace varnel::boring
