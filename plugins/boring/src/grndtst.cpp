/*
 * Checks the XML that lists the sites, tests, sample photos and result lists of the soil tests,
 * and in a separate call whether the files it names exist. ParseGrndtst walks the document; for an
 * element, Collect first stores the value in GrndtstCall or writes work records, then
 * CheckGrndtstValue judges it against that state. CheckGrndtstFilesExist reads those work files
 * and looks the names up in the folder list. The logic leans on element order: a site name starts
 * a site, an elevation ends its position, a tester completes a test record and a sheet PDF closes
 * the test.
 */
#include "boring/grndtst.h"

#include <libxml/tree.h>

#include <map>
#include <optional>
#include <stdexcept>

#include "boring/family.h"
#include "boring/file_refs.h"
#include "frame/checker_exports.h"
#include "frame/record_file.h"
#include "platform/splitters.h"
#include "platform/text_parts.h"
#include "runtime/call_context.h"
#include "runtime/unique_list.h"
#include "runtime/value_rules.h"
#include "shared/boring_calls.h"
#include "shared/work_record.h"

namespace varnel::boring {
namespace {

constexpr GuidelineCodes kGuidelineCodes{kGrndtstGuidelineCivil, kGrndtstGuidelineTelecom, kGrndtstGuidelineMech};
constexpr PositionCodes kPositionCodes{kGrndtstNotInteger,     kGrndtstNotReal,
                                       kGrndtstLongitudeRange, kGrndtstLongitudeJapan,
                                       kGrndtstLatitudeRange,  kGrndtstLatitudeJapan,
                                       kGrndtstMinutes,        kGrndtstSeconds,
                                       59.9999, true, kGrndtstGeodetic2, kGrndtstGeodetic1};

constexpr std::string_view kSiteName = "地点名";
constexpr std::string_view kFolder = "フォルダ名";
constexpr std::string_view kBoringFile = "ボーリング交換用データファイル名";
constexpr std::string_view kElevation = "標高";
constexpr std::string_view kSheetXml = "データシート交換用データファイル名";
constexpr std::string_view kSheetPdf = "電子データシートファイル名";
constexpr std::string_view kPhoto = "デジタル試料供試体写真ファイル名";
constexpr std::string_view kListXml = "土質試験結果一覧表データファイル名";
constexpr std::string_view kListPdf = "電子土質試験結果一覧表ファイル名";
constexpr std::string_view kTestGroup = "各種試験情報";
constexpr std::string_view kPhotoGroup = "試料供試体写真情報";
constexpr std::string_view kTestCodeName = "試験コード";
constexpr std::string_view kKikakuName = "規格番号";
constexpr std::string_view kKijyunName = "基準番号";
constexpr std::string_view kTester = "試験者";

// Site position elements, compared in this order with the boring's fields.
constexpr std::string_view kPosition[] = {"経度_度", "経度_分", "経度_秒", "緯度_度", "緯度_分", "緯度_秒", "測地系", kElevation};
constexpr std::string_view kTestTexts[] = {"試験名称",       "試料番号",       "試料採取情報",   "試験上端深度",
                                           "試験下端深度",   "試験開始年月日", "試験終了年月日", kTester};

// A value with the ordinal of its element, so that a finding raised later can still point at the
// place it came from. An idx of 0 stands for an element that was not met.
struct Seen {
  std::string value;
  int idx = 0;
};

// State of one parse. The site map lasts from one 地点名 to the next, the test map from one
// 電子データシートファイル名 to the next, and the UniqueLists for the whole call, so repeats are found across
// sites.
struct GrndtstCall : ManagementCall {
  using ManagementCall::ManagementCall;
  std::vector<TestCode> codes;
  std::map<std::string, Seen, std::less<>> site;  // 地点名, フォルダ名 and the position
  std::string siteBoring;                         // the site's boring file
  std::map<std::string, Seen, std::less<>> test;  // the test values
  // Held apart from the test map, so that its idx survives when that map is cleared.
  Seen sheetXml;                                  // kept until the next one
  std::string folder;                             // the latest フォルダ名
  std::optional<std::string> topDepth;            // of the current test
  bool photoGroupHoldsText = false;  // the latest photo group's content holds text
  runtime::UniqueList sheetPdfs, sheetXmls, photos, listPdfs, listXmls;
  std::optional<frame::RecordFile<shared::StXmlFileRecord>> grndtst1, grndtst2, grndtst4, stXml, stDat;
  std::optional<frame::RecordFile<shared::GrndtstTestRecord>> grndtst3;

  std::string SiteValue(std::string_view name) const {
    const auto it = site.find(name);
    return it == site.end() ? std::string() : it->second.value;
  }
  std::string TestValue(std::string_view name) const {
    const auto it = test.find(name);
    return it == test.end() ? std::string() : it->second.value;
  }
  bool SiteWithBoring() const { return !siteBoring.empty(); }
};

// Flattens site and test into one record, so the site's values are repeated for each of its tests.
// Elements not yet met at this point leave their fields empty.
void WriteTestRecord(runtime::CallContext& ctx, GrndtstCall& g) {
  shared::GrndtstTestRecord r;
  r.mno = ctx.mediaNo;
  r.idx = g.sheetXml.idx;
  r.data = g.TestValue(kSheetXml);
  r.titenName = g.SiteValue(kSiteName);
  r.folderName = g.SiteValue(kFolder);
  r.keidoH = g.SiteValue("経度_度");
  r.keidoM = g.SiteValue("経度_分");
  r.keidoS = g.SiteValue("経度_秒");
  r.idoH = g.SiteValue("緯度_度");
  r.idoM = g.SiteValue("緯度_分");
  r.idoS = g.SiteValue("緯度_秒");
  r.sokutikei = g.SiteValue("測地系");
  r.hyoko = g.SiteValue(kElevation);
  r.sikenCode = g.TestValue(kTestCodeName);
  r.kikakuNo = g.TestValue(kKikakuName);
  r.kizyunNo = g.TestValue(kKijyunName);
  r.sikenName = g.TestValue("試験名称");
  r.siryoNo = g.TestValue("試料番号");
  r.siryoJyoho = g.TestValue("試料採取情報");
  r.upDepth = g.TestValue("試験上端深度");
  r.lwDepth = g.TestValue("試験下端深度");
  r.sDate = g.TestValue("試験開始年月日");
  r.eDate = g.TestValue("試験終了年月日");
  r.sikensya = g.TestValue(kTester);
  g.grndtst3->Append(r);
}

// The test code, standard number and criterion number each against the whole list.
void CheckTestCodes(runtime::CallContext& ctx, const GrndtstCall& g) {
  const auto row = [&](std::string_view name, int code) {
    const auto it = g.test.find(name);
    const Seen seen = it == g.test.end() ? Seen{} : it->second;
    ctx.AppendErrRecord(
        {.mno = ctx.mediaNo, .fname = kGrndtstXml, .idx = seen.idx, .name = name, .data = seen.value, .err = code});
  };
  const auto listed = [&](std::string TestCode::*field, const std::string& value) {
    for (const auto& c : g.codes)
      if (c.*field == value) return true;
    return false;
  };
  const std::string code = g.TestValue(kTestCodeName);
  // An empty code or 99999 is let through without a search. The two numbers below get no such
  // exemption: an empty one passes when some line of the list has that column empty.
  if (!code.empty() && code != "99999" && !listed(&TestCode::code, code)) row(kTestCodeName, kGrndtstTestCode);
  if (!listed(&TestCode::kikakuNo, g.TestValue(kKikakuName))) row(kKikakuName, kGrndtstKikakuNo);
  if (!listed(&TestCode::kijyunNo, g.TestValue(kKijyunName))) row(kKijyunName, kGrndtstKijyunNo);
}

// The site's position, datum and elevation against those of its boring in BedFile.BIN.
void CompareSiteWithBedFile(runtime::CallContext& ctx, const GrndtstCall& g) {
  // Without a matching record, boring keeps its initial fields and is compared all the same.
  shared::BedFileRecord boring;
  if (const auto borings = ReadBedFile(g.traits, ctx.workFolder)) {
    for (const auto& r : *borings) {
      if (ctx.abort) break;
      if (r.data == g.siteBoring) {
        boring = r;
        break;
      }
    }
  }
  // Must keep the order of kPosition, since the loop pairs the two arrays by index.
  const std::string fields[] = {boring.keidoH, boring.keidoM, boring.keidoS, boring.idoH,
                                boring.idoM,   boring.idoS,   boring.sokutikei, boring.hyoko};
  for (std::size_t i = 0; i < std::size(kPosition); ++i) {
    const auto it = g.site.find(kPosition[i]);
    const Seen seen = it == g.site.end() ? Seen{} : it->second;
    // The texts are compared, not the numbers: 35.0 against 35 is reported.
    if (seen.value != fields[i])
      ctx.AppendErrRecord({.mno = ctx.mediaNo,
                           .fname = kGrndtstXml,
                           .idx = seen.idx,
                           .name = kPosition[i],
                           .data = seen.value,
                           .err = kGrndtstSiteDiffers});
  }
}

// Sorts a value into the state or the work files and fires the steps that need several elements at
// once. Those run on one chosen element of the group, so values arriving after it are not seen by
// them.
void Collect(runtime::CallContext& ctx, GrndtstCall& g, std::string_view name, const std::string& value) {
  const Seen seen{value, ctx.elementOrdinal};
  const auto record = [&](frame::RecordFile<shared::StXmlFileRecord>& file, const std::string& folder) {
    file.Append({ctx.mediaNo, ctx.elementOrdinal, 0, value, folder});
  };
  // A new site drops the values and the boring of the one before. g.folder is left alone and
  // changes with the next フォルダ名.
  if (name == kSiteName) {
    g.site.clear();
    g.siteBoring.clear();
    g.site[std::string(name)] = seen;
  } else if (name == kFolder) {
    g.site[std::string(name)] = seen;
    g.folder = value;
    record(*g.grndtst1, "");
  } else if (name == kBoringFile) {
    g.siteBoring = value;
  } else if (name == kElevation) {
    g.site[std::string(name)] = seen;
    // The boring's file name and the position must have been read by now. A site without a boring
    // has nothing to be compared with.
    if (g.SiteWithBoring()) CompareSiteWithBedFile(ctx, g);
  } else if (name == kSheetXml) {
    g.test[std::string(name)] = seen;
    g.sheetXml = seen;
  } else if (name == kTestCodeName || name == kKikakuName || name == kKijyunName) {
    g.test[std::string(name)] = seen;
  } else if (name == "試験名称") {
    g.test[std::string(name)] = seen;
    // CheckTestCodes reads what the test map holds now, so the code and both numbers have to
    // precede 試験名称.
    CheckTestCodes(ctx, g);
  } else if (name == kTester) {
    g.test[std::string(name)] = seen;
    // The record takes the test map as it stands, so 試験者 must come after the other test values.
    WriteTestRecord(ctx, g);
  } else if (name == kTestGroup) {
    // Keeps the lower depth of a test from being compared with the upper depth of the one before.
    g.topDepth.reset();
  } else if (name == kSheetPdf) {
    record(*g.grndtst2, g.folder);
    // Keeps the next test from inheriting values that it does not state itself.
    g.test.clear();
  } else if (name == kPhoto) {
    record(*g.grndtst4, g.folder);
  } else if (name == kListXml) {
    record(*g.stXml, "");
  } else if (name == kListPdf) {
    record(*g.stDat, "");
  } else {
    for (std::string_view p : kPosition)
      if (name == p) g.site[std::string(name)] = seen;
    for (std::string_view t : kTestTexts)
      if (name == t) g.test[std::string(name)] = seen;
  }
  // Stands outside the chain because the loop above has also stored this element in the test map.
  if (name == "試験上端深度") g.topDepth = value;
}

int ListNameRule(runtime::CallContext& ctx, GrndtstCall& g, std::string_view name, std::string_view value,
                 runtime::UniqueList& list, std::string_view extension) {
  // A repeat gets its own row here, which leaves the return value free for the form or serial
  // code; one value can thus raise two findings.
  if (!runtime::AddUniqueValue(list, value)) AppendOwnRow(ctx, name, value, kGrndtstListRepeated);
  if (!IsSoilListName(value, extension)) return kGrndtstListName;
  // Characters 4 to 7 are the serial: STB0012.XML fits the folder BRG0012, and under BRG0013 it
  // gives kGrndtstListSerial.
  return CharsAt(value, 4, 4) == CharsAt(g.folder, 4, 4) ? -1 : kGrndtstListSerial;
}

int CheckGrndtstValue(runtime::CallContext& ctx, GrndtstCall& g, std::string_view name, std::string_view value) {
  // Passes editionTag to be filled in, which the datum rule reads later; the guideline therefore
  // has to come first in the document.
  if (name == kGuideline) return CheckGuideline(g.traits, g.kind, value, kGuidelineCodes, &g.editionTag);
  if (name == kFolder) return IsSiteFolderName(value) ? -1 : kGrndtstFolderName;
  if (name == kBoringFile) {
    // Stays false when the boring records are missing or unreadable, so the name is then reported
    // as unknown.
    bool named = false;
    if (const auto borings = ReadBedFile(g.traits, ctx.workFolder))
      for (const auto& r : *borings) named = named || r.data == value;
    if (!named) AppendOwnRow(ctx, name, value, kGrndtstUnknownBoring);
    // Judged apart from the search above, so a name can be both unknown and wrong in its serial.
    return CharsAt(value, 4, 4) == CharsAt(g.folder, 4, 4) ? -1 : kGrndtstBoringSerial;
  }
  if (name == kListPdf) return ListNameRule(ctx, g, name, value, g.listPdfs, ".PDF");
  if (name == kListXml) return ListNameRule(ctx, g, name, value, g.listXmls, ".XML");
  const bool position = IsOneOf(name, {"経度_度", "経度_分", "経度_秒", "緯度_度", "緯度_分", "緯度_秒", "測地系", "標高"});
  // With a boring, Collect compares these values with the boring's own instead, once the elevation
  // is reached.
  if (position && g.SiteWithBoring()) return -1;
  if (const auto code = CheckPositionValue(g.traits, g.editionTag, name, value, kPositionCodes)) return *code;
  // CheckPositionValue returns nullopt for the elevation, so its rule has to follow here.
  if (name == kElevation) return IsRealText(value) ? -1 : kGrndtstNotReal;
  // The key carries the folder, so the same file name in two folders is no repeat. A repeated name
  // with a bad form raises both codes.
  const auto sheetRule = [&](runtime::UniqueList& list, std::string_view key, bool form) {
    if (!runtime::AddUniqueValue(list, key)) AppendOwnRow(ctx, name, value, kGrndtstSheetRepeated);
    return form ? -1 : kGrndtstSheetName;
  };
  if (name == kSheetPdf) return sheetRule(g.sheetPdfs, g.folder + "\\" + std::string(value), IsDataSheetName(value, ".PDF"));
  if (name == kSheetXml) return sheetRule(g.sheetXmls, g.folder + "\\" + std::string(value), IsDataSheetName(value, ".XML"));
  if (name == kPhoto) return sheetRule(g.photos, g.folder + "\\TESTPIC\\" + std::string(value), IsSamplePhotoName(value));
  if (name == "試料採取情報") return IsOneOf(value, {"0", "1"}) ? -1 : kGrndtstSampleInfo;
  if (name == "試験上端深度") return IsRealText(value) ? -1 : kGrndtstNotReal;
  if (name == "試験下端深度") {
    double top = 0, bottom = 0;
    const bool topOk = g.topDepth && RealValue(*g.topDepth, &top);
    const bool bottomOk = RealValue(value, &bottom);
    // An upper depth that is missing or no number counts as a wrong order too. 1.50 over 1.50
    // passes; 2 over 1.5 is reported. An unreadable lower depth raises this row and
    // kGrndtstNotReal.
    if (!topOk || !bottomOk || top > bottom) AppendOwnRow(ctx, name, value, kGrndtstDepthOrder);
    return bottomOk ? -1 : kGrndtstNotReal;
  }
  if (name == "試験開始年月日") return runtime::CheckDateText(value) ? -1 : kGrndtstDate;
  if (name == "試験終了年月日") {
    if (!runtime::CheckDateText(value)) return kGrndtstDate;
    const std::string start = g.TestValue("試験開始年月日");
    // A bad start date is a matter for its own element, so no order is judged with it. Comparing
    // as text gives date order as long as both dates are fixed in width and start with the year.
    return runtime::CheckDateText(start) && start > value ? kGrndtstDateOrder : -1;
  }
  return -1;
}

void CheckGrndtstElement(runtime::CallContext& ctx, GrndtstCall& g, const runtime::ElementEvent& e) {
  const std::string value = runtime::RemoveLineBreaks(e.value);
  // Collect must run first: the rules read the folder, the upper depth and the start date from the
  // state it fills.
  Collect(ctx, g, e.name, value);
  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view name, std::string_view v) {
    return CheckGrndtstValue(ctx, g, name, v);
  };
  // "S": required once the current photo group holds any text.
  hooks.requiredWhen = [&](std::string_view, std::string_view) {
    return g.photoGroupHoldsText;
  };
  CheckManagementElement(ctx, e.name, value, hooks);
}

// Composed keys of the site files: folder + "\" + name, or folder + "\TESTPIC\" + name.
RecordKey InFolder(shared::FieldPlace folder, std::string_view between) {
  return [folder, between = std::string(between)](std::span<const std::uint8_t> r) {
    return shared::GetText(r, folder.offset, folder.size) + between + RecordData(r);
  };
}

}  // namespace

std::vector<TestCode> LoadTestCodeList(const std::filesystem::path& checkFileFolder, std::string_view edition) {
  const std::string name = "試験コード一覧" + std::string(edition) + ".CSV";
  const auto table = platform::ReadRequiredTable(checkFileFolder / name);
  if (!table) throw std::runtime_error(platform::MissingDataFileText(checkFileFolder / name));
  // Blanks belong to the fields: only commas separate them.
  const auto field = [](const std::vector<std::string>& f, std::size_t i) {
    return i < f.size() ? platform::ReplaceAll(f[i], "　", " ") : std::string();
  };
  std::vector<TestCode> codes;
  for (const auto& line : table->lines) {
    const auto f = platform::SplitCommaText(platform::ReplaceAll(line, " ", "　"));
    // Column 1 is passed over, and a short line leaves its last fields empty.
    codes.push_back({field(f, 0), field(f, 2), field(f, 3), field(f, 4)});
  }
  return codes;
}

// BRG0001, SIT0001 and BRG0001A fit the form; SIT0001A does not, as the added letter goes with BRG
// alone.
bool IsSiteFolderName(std::string_view name) {
  const std::size_t length = CharCount(name);
  const std::string head = CharsAt(name, 1, 3), digits = CharsAt(name, 4, 4);
  // The size test catches a short name such as BRG12, for which CharsAt returns just 12.
  if (!IsDigits(digits) || digits.size() != 4 || !runtime::IsNumber1To9999(digits)) return false;
  if (length == 7) return head == "BRG" || head == "SIT";
  return length == 8 && head == "BRG" && CharsAt(name, 8, 1) == "A";
}

bool IsDataSheetName(std::string_view name, std::string_view extension) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::size_t base = CharCount(name.substr(0, dot)), ext = CharCount(name.substr(dot + 1));
  if (base < 1 || base > 8 || ext < 1 || ext > 3) return false;
  const std::string first = CharsAt(name, 3, 3), second = CharsAt(name, 6, 3);
  // TS001002.XML splits into TS, 001, 002 and .XML. The extension is compared with its case, so
  // .xml fails against .XML.
  return CharsAt(name, 1, 2) == "TS" && IsDigits(first) && first.size() == 3 && second.size() == 3 &&
         runtime::IsSerialDigits3(second) && name.substr(dot) == extension;
}

bool IsSamplePhotoName(std::string_view name) {
  // Twelve characters in twelve bytes means they are one byte each, so the byte positions below
  // are character positions: S001002A.JPG has S at 0, 001 at 1, 002 at 4 and the A at 7.
  if (CharCount(name) != 12 || name.size() != 12) return false;
  const char kind = name[7];
  return name[0] == 'S' && runtime::IsSerialDigits3(name.substr(1, 3)) && runtime::IsSerialDigits3(name.substr(4, 3)) &&
         ((kind >= '1' && kind <= '9') || (kind >= 'A' && kind <= 'Z')) && name.substr(8) == ".JPG";
}

bool IsSoilListName(std::string_view name, std::string_view extension) {
  const std::string head = CharsAt(name, 1, 3), digits = CharsAt(name, 4, 4);
  return IsOneOf(head, {"STB", "STA", "STS"}) && IsDigits(digits) && runtime::IsNumber1To9999(digits) &&
         CharsAt(name, 8, 4) == extension;
}

// The hooks hold references to g, which lives in this function's frame, so they must not be called
// after it returns.
std::int32_t ParseGrndtst(VarnelCall* call, const BoringTraits& traits) {
  GrndtstCall g(traits);
  runtime::FrameHooks hooks;
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    // A test code list that cannot be read fails the call before the store is opened.
    g.codes = LoadTestCodeList(ctx.CheckFileFolder(), traits.edition);
    g.grndtst1.emplace(ctx.workFolder / kGrndtst1File);
    g.grndtst2.emplace(ctx.workFolder / kGrndtst2File);
    g.grndtst3.emplace(ctx.workFolder / kGrndtst3File);
    g.grndtst4.emplace(ctx.workFolder / kGrndtst4File);
    g.stXml.emplace(ctx.workFolder / kStXmlFile);
    g.stDat.emplace(ctx.workFolder / kStDatFile);
  };
  hooks.walk.enterElement = [&](runtime::CallContext&, std::string_view name, bool holdsText) {
    // Overwritten at each photo group, so that requiredWhen answers for the latest one.
    if (name == kPhotoGroup) g.photoGroupHoldsText = holdsText;
  };
  hooks.walk.dispatch = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) { CheckGrndtstElement(ctx, g, e); };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    // grndtst3 holds another record type and cannot join this list. The tests for an empty
    // optional cover a call in which openWorkFiles threw before it had opened them all.
    for (auto* f : {&g.grndtst1, &g.grndtst2, &g.grndtst4, &g.stXml, &g.stDat})
      if (*f) (*f)->Close();
    if (g.grndtst3) g.grndtst3->Close();
  };
  return RunManagementParse(call, g, std::move(hooks));
}

// Works on the names that ParseGrndtst wrote to its work files, so the parse has to come first.
// Sheets and photos are sought by folder and name, built just as CheckGrndtstValue builds its keys
// for repeats; folder names and result lists are sought by their data alone.
std::int32_t CheckGrndtstFilesExist(VarnelCall* call, const BoringTraits& traits) {
  using St = shared::StXmlFileRecord;
  using Gt = shared::GrndtstTestRecord;
  const auto args = shared::boring::Unpack<shared::boring::ExistsArgs>(*call);
  const std::string& list = args.lists[0];
  const int count = args.mediaCount;
  return frame::RunExists(
      call, traits.policy,
      {
          ListedFileExists(kGrndtst1File, shared::kRecordSize<St>, kGrndtstXml, kFolder, kGrndtstFolderMissing, list,
                           count),
          ListedFileExists(kGrndtst2File, shared::kRecordSize<St>, kGrndtstXml, kSheetPdf, kGrndtstSheetMissing, list,
                           count, InFolder(shared::FieldOf(&St::folderName), "\\")),
          ListedFileExists(kGrndtst3File, shared::kRecordSize<Gt>, kGrndtstXml, kSheetXml, kGrndtstSheetMissing, list,
                           count, InFolder(shared::FieldOf(&Gt::folderName), "\\")),
          ListedFileExists(kStDatFile, shared::kRecordSize<St>, kGrndtstXml, kListPdf, kGrndtstListMissing, list,
                           count),
          ListedFileExists(kStXmlFile, shared::kRecordSize<St>, kGrndtstXml, kListXml, kGrndtstListMissing, list,
                           count),
          ListedFileExists(kGrndtst4File, shared::kRecordSize<St>, kGrndtstXml, kPhoto, kGrndtstPhotoMissing, list,
                           count, InFolder(shared::FieldOf(&St::folderName), "\\TESTPIC\\")),
      });
}

}  // namespace varnel::boring
