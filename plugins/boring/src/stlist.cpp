/*
 * Checks the test result lists named in a work file, one XML file after another, against value
 * rules and against the data sheet entries recorded earlier. Each list is opened through
 * OpenSeriesFile and walked; every element first updates the state in ListCall and is then
 * checked, so the rules see the current element's value. Two elements, 標高 and 下端深度, also trigger a
 * comparison of the headers gathered so far with the data sheets. One ListCall serves all lists,
 * which makes their order matter.
 */
#include "boring/stlist.h"

#include <libxml/tree.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "boring/family.h"
#include "boring/sheet_frame.h"
#include "platform/paths.h"
#include "runtime/call_context.h"
#include "runtime/progress.h"
#include "runtime/rule_table.h"
#include "runtime/parse_frame.h"
#include "runtime/value_rules.h"
#include "runtime/xml_walk.h"
#include "shared/boring_records.h"
#include "shared/work_record.h"

namespace varnel::boring {
namespace {

constexpr std::string_view kPublicFlagGroup = "公開フラグ";
constexpr std::string_view kPublicFlagCode = "公開フラグ_コード";
constexpr std::string_view kPublicFlagRemark = "公開フラグ_備考";
constexpr std::string_view kTestInfo = "試験情報";

using G = shared::GrndtstTestRecord;

// The location header (compared at 標高) and the sample header (at 下端深度), each with
// the field of the data sheet entry it must be found in.
struct HeaderPair {
  std::string_view element;
  // A member pointer lets one loop compare every pair, whichever record field it names.
  std::string G::*field;
};
const HeaderPair kLocation[] = {
    {"地点名", &G::titenName}, {"フォルダ名", &G::folderName}, {"経度_度", &G::keidoH}, {"経度_分", &G::keidoM},
    {"経度_秒", &G::keidoS},   {"緯度_度", &G::idoH},         {"緯度_分", &G::idoM},   {"緯度_秒", &G::idoS},
    {"測地系", &G::sokutikei}, {"標高", &G::hyoko},
};
const HeaderPair kSample[] = {
    {"試料番号", &G::siryoNo}, {"試料採取情報", &G::siryoJyoho}, {"上端深度", &G::upDepth}, {"下端深度", &G::lwDepth}};

// Methods whose code 99999 wants a description.
constexpr std::pair<std::string_view, std::string_view> kMethods[] = {
    {"圧密試験方法コード", "圧密試験方法"}, {"せん断試験条件コード", "せん断試験条件"}, {"透水試験方法コード", "透水試験方法"}};

constexpr std::string_view kRealResults[] = {
    "湿潤密度", "乾燥密度", "土粒子密度", "自然含水比", "間隙比", "飽和度", "石分", "礫分", "砂分", "シルト分",
    "粘土分", "最大粒径", "均等係数", "D50", "D10", "液性限界", "塑性限界", "塑性指数", "圧縮指数", "圧密降伏応力",
    "体積圧縮係数", "圧密係数", "一軸圧縮強さ", "破壊ひずみ", "せん断強さ_全応力", "せん断抵抗角_全応力",
    "せん断強さ_有効応力", "せん断抵抗角_有効応力", "最大乾燥密度", "CBR試験_突固め回数", "膨張比", "貫入試験後含水比",
    "平均CBR", "締固め度", "最適含水比", "修正CBR", "コーン指数試験_突固め回数", "コーン指数qc", "透水係数",
};

struct Seen {
  std::string value;
  // Ordinal of the element that gave the value, used to place an error; 0 when the element was not
  // seen.
  int idx = 0;
};

// What the call keeps over all its lists: the public flag, the method codes, the headers
// and the data sheet entries loaded at the latest 標高 change only where a list sets them.
struct ListCall {
  const BoringTraits& traits;
  std::string publicCode;
  // The transparent comparison lets the maps be searched with a string_view without building a
  // string.
  std::map<std::string, std::string, std::less<>> methodCodes;
  std::map<std::string, Seen, std::less<>> header;
  std::vector<shared::GrndtstTestRecord> sheets;  // of the stored フォルダ名

  // An element not seen since the last 試験情報 reads as an empty string.
  std::string Header(std::string_view name) const {
    const auto it = header.find(name);
    return it == header.end() ? std::string() : it->second.value;
  }
};

bool Listed(std::span<const std::string_view> list, std::string_view value) {
  for (std::string_view v : list)
    if (v == value) return true;
  return false;
}

// Reloads the entries whose folder name equals the stored フォルダ名, so that element has to come
// before 標高 in the list.
void LoadSheetsOfFolder(runtime::CallContext& ctx, ListCall& l) {
  // Clearing first means an unreadable work file leaves no entries behind, and every location
  // header is then reported as differing.
  l.sheets.clear();
  const auto raw = shared::ReadRecords(ctx.workFolder / kGrndtst3File, shared::kRecordSize<G>);
  if (!raw) return;
  const std::string folder = l.Header("フォルダ名");
  for (const auto& bytes : *raw) {
    G r;
    shared::Decode(bytes, r);
    if (r.folderName == folder) l.sheets.push_back(std::move(r));
  }
}

// The sample state of a data sheet entry as the lists write it.
std::string AsSampleInfo(const std::string& text) {
  if (text == "乱さない試料") return "0";
  if (text == "乱した試料") return "1";
  return text;
}

// Reports each header value that no loaded entry holds. The comparison is by text, so "1.0" and
// "1.00" differ. Each field is looked up on its own: one entry may match 上端深度 and another 下端深度.
// With no entries loaded, all pairs fail, which is ten errors for the location and four for the
// sample.
void CheckAgainstSheets(runtime::CallContext& ctx, const ListCall& l, std::span<const HeaderPair> pairs) {
  for (const auto& p : pairs) {
    const auto it = l.header.find(p.element);
    // A missing header element is compared as an empty value, so it passes only if some entry has
    // that field empty too.
    const Seen seen = it == l.header.end() ? Seen{} : it->second;
    bool found = false;
    for (const auto& sheet : l.sheets) {
      // The entries hold the sample state in words and the lists as a digit, so 乱した試料 has to
      // become "1" before comparing.
      const std::string field = p.field == &G::siryoJyoho ? AsSampleInfo(sheet.*p.field) : sheet.*p.field;
      found = found || field == seen.value;
    }
    if (!found)
      ctx.AppendErrRecord({.mno = ctx.mediaNo,
                           .fname = ctx.file,
                           .idx = seen.idx,
                           .name = p.element,
                           .data = seen.value,
                           .err = kStbHeaderDiffers});
  }
}

// Must run before the value rules, which read the public flag and the method codes from here.
void UpdateState(runtime::CallContext& ctx, ListCall& l, std::string_view name, const std::string& value) {
  // Forgets the code of an earlier group, so that a remark is not judged by it when its own group
  // has no code.
  if (l.traits.publicFlag && name == kPublicFlagGroup) l.publicCode.clear();
  if (l.traits.publicFlag && name == kPublicFlagCode) l.publicCode = value;
  // Starts a new test: headers and method codes of the one before must not count. The loaded
  // sheets stay until the next 標高.
  if (name == kTestInfo) {
    l.header.clear();
    l.methodCodes.clear();
  }
  for (const auto& p : kLocation)
    if (name == p.element) l.header[std::string(name)] = {value, ctx.elementOrdinal};
  for (const auto& p : kSample)
    if (name == p.element) l.header[std::string(name)] = {value, ctx.elementOrdinal};
  for (const auto& [code, method] : kMethods)
    if (name == code) l.methodCodes[std::string(name)] = value;
  // The loops above have already stored 標高 itself, so it takes part in the comparison. Location
  // elements that come after it would be compared as missing.
  if (name == "標高") {
    LoadSheetsOfFolder(ctx, l);
    CheckAgainstSheets(ctx, l, kLocation);
  }
  // Uses the entries loaded at the last 標高; nothing is read again here.
  if (name == "下端深度") CheckAgainstSheets(ctx, l, kSample);
}

// Gives -1 when the value passes, otherwise the error code. The first rule that fits the name
// decides, so one value gets at most one error from here.
int CheckStlistValue(const ListCall& l, std::string_view name, std::string_view value) {
  if (l.traits.publicFlag && name == kPublicFlagCode) return IsOneOf(value, {"0", "1"}) ? -1 : kStbPublicFlag;
  // Only an empty remark under code "0" fails; with "1" or no code it may stay empty.
  if (l.traits.publicFlag && name == kPublicFlagRemark)
    return !value.empty() || l.publicCode != "0" ? -1 : kStbPublicRemark;
  if (name == "整理年月日") return runtime::CheckDateText(value) ? -1 : kStbDate;
  if (name == "経緯度取得方法_コード") return IsOneOf(value, {"01", "02", "03", "09"}) ? -1 : kStbPositionMethod;
  if (name == "経緯度読取精度") return IsOneOf(value, {"0", "1", "2", "3", "4"}) ? -1 : kStbPositionAccuracy;
  if (name == "試料の状態") return IsOneOf(value, {"1", "2", "3", "4", "5", "6", "7", "8"}) ? -1 : kStbSampleState;
  for (const auto& [code, method] : kMethods)
    if (name == code) return IsTestMethodCode(l.traits, value) ? -1 : kStbMethodCode;
  if (Listed(kRealResults, name)) return IsRealText(value) ? -1 : kStbNotReal;
  return -1;
}

void CheckStlistElement(runtime::CallContext& ctx, ListCall& l, const runtime::ElementEvent& e) {
  const std::string value = runtime::RemoveLineBreaks(e.value);
  UpdateState(ctx, l, e.name, value);
  runtime::GenericCheckHooks hooks;
  hooks.kinds = kManagementKinds;
  hooks.valueRule = [&](std::string_view, std::string_view name, std::string_view v) {
    return CheckStlistValue(l, name, v);
  };
  // The remark rule can fail only on an empty value, so it has to be asked for on empty values as
  // well.
  hooks.valueRuleWhenEmpty = [&](std::string_view name) { return l.traits.publicFlag && name == kPublicFlagRemark; };
  runtime::RunGenericCheck(ctx, ctx.file, e.name, value, hooks);
  // What follows concerns only descriptions left empty.
  if (!value.empty()) return;
  for (const auto& [code, method] : kMethods) {
    const auto it = l.methodCodes.find(code);
    // If 圧密試験方法コード was "99999", an empty 圧密試験方法 is reported. The code has to come before its
    // description, and a description element that is absent altogether does not get here.
    if (e.name == method && it != l.methodCodes.end() && it->second == "99999") {
      // An element with no row in the rule table is still reported, with the default rule's
      // fields. Being static, that default outlives the reference taken to it.
      static const runtime::TChkTbl kNoRule;
      const runtime::TChkTbl* row = runtime::FindRule(ctx.rules, e.name);
      const runtime::TChkTbl& r = row ? *row : kNoRule;
      ctx.AppendAtElement(
          {.name = r.name, .data = value, .kind = r.kind, .len = r.len, .fixLen = r.fixLen, .err = kStbMethodMissing});
    }
  }
}

// One list; the state of the call goes on from the list before.
void CheckList(runtime::CallContext& ctx, ListCall& l, SheetMessageFile& messages, const shared::StXmlFileRecord& record) {
  const BoringTraits& traits = l.traits;
  const int mediaNo = record.mno;
  const std::string path = "BORING\\TEST\\" + record.data;
  // A file that cannot be opened or is refused ends only this list; the loop in ParseStlists goes
  // on to the next.
  auto opened = OpenSeriesFile(ctx, traits, messages, mediaNo, path, {"CD", "BORING", "TEST", record.data});
  if (!opened) return;
  std::optional<platform::XmlParseResult>& loaded = opened->parse;

  // File and medium number have to be set before the walk, since header errors copy them from the
  // context.
  ctx.file = path;
  ctx.mediaNo = mediaNo;
  // The root belongs to the document held in opened, which therefore has to live until the walk is
  // over.
  const xmlNode* root = xmlDocGetRootElement(loaded->document.get());
  ctx.elementTotal = runtime::CountElementNodes(root);
  ctx.SendProgress(runtime::kCheckingLabel, path, "", 0, ctx.elementTotal);
  // Rules of the previous list are dropped so that they do not mix with those loaded for this
  // path.
  ctx.rules.clear();
  runtime::LoadChkTbl(ctx, path);

  runtime::WalkOptions walk;
  walk.dispatch = [&](runtime::CallContext& c, const runtime::ElementEvent& e) { CheckStlistElement(c, l, e); };
  // Ordinals start anew in each list; header positions and errors are counted from here.
  ctx.elementOrdinal = 0;
  runtime::XmlWalker walker(ctx, walk);
  walker.Walk(root, path);
  walker.Finish(path);
  // A wrong encoding is noted after the walk and does not keep the contents from being checked.
  if (!runtime::EncodingStatus(runtime::EncodingPolicy::Status1, path, loaded->declaredEncoding).empty())
    messages.Write(mediaNo, path, SheetMessage::Encoding, EncodingMessage(path));
}

}  // namespace

bool IsTestMethodCode(const BoringTraits& traits, std::string_view code) { return Listed(traits.methodCodes, code); }

std::int32_t ParseStlists(VarnelCall* call, const BoringTraits& traits) {
  SheetExport e;
  e.listFile = kStXmlFile;
  e.messageFile = "StXMLErrFile.BIN";
  e.checkAll = [&](runtime::CallContext& ctx, SheetMessageFile& messages) {
    const auto raw = shared::ReadRecords(ctx.workFolder / kStXmlFile, shared::kRecordSize<shared::StXmlFileRecord>);
    // The frame has already found the file to exist, so a failed read is an error and not an empty
    // list.
    if (!raw) throw std::runtime_error("作業ファイルStXMLFile.BINを読み込めません。");
    // Created once, outside the loop, so that state carries over from list to list.
    ListCall l{traits, {}, {}, {}, {}};
    for (const auto& bytes : *raw) {
      // An abort stops before the next list, and RunSheetExport then sets status "4".
      if (ctx.abort) break;
      shared::StXmlFileRecord r;
      shared::Decode(bytes, r);
      CheckList(ctx, l, messages, r);
    }
  };
  return RunSheetExport(call, traits, e);
}

}  // namespace varnel::boring
