/*
 * Checks the management file of the borings and leaves three work files for the existence check
 * that follows as a separate call. ParseBoring hangs its hooks on the common management parse: the
 * job box is read in the preamble, the work files are opened, CheckBoringElement takes the
 * elements one by one, and the serials are judged after the walk. All hooks share one BoringCall.
 * Collect remembers values there, and both the bed row and the file name rules use what has been
 * remembered so far, so the order of the elements in the document matters.
 */
#include "boring/boring_xml.h"

#include <map>
#include <memory>
#include <optional>

#include "boring/family.h"
#include "boring/file_refs.h"
#include "frame/checker_exports.h"
#include "frame/record_file.h"
#include "platform/text_parts.h"
#include "runtime/call_context.h"
#include "runtime/char_kinds.h"
#include "runtime/coordinates.h"
#include "runtime/exists_frame.h"
#include "runtime/unique_list.h"
#include "runtime/value_rules.h"
#include "shared/boring_calls.h"
#include "shared/record_layouts.h"
#include "shared/work_record.h"

namespace varnel::boring {
namespace {

constexpr GuidelineCodes kGuidelineCodes{kBoringGuidelineCivil, kBoringGuidelineTelecom, kBoringGuidelineMech};
constexpr PositionCodes kPositionCodes{kBoringNotInteger,     kBoringNotReal,
                                       kBoringLongitudeRange, kBoringLongitudeJapan,
                                       kBoringLatitudeRange,  kBoringLatitudeJapan,
                                       kBoringMinutes,        kBoringSeconds,
                                       60, false, kBoringGeodetic2, kBoringGeodetic1};

constexpr std::string_view kDataFileName = "ボーリング交換用データファイル名";
constexpr std::string_view kLogFileName = "電子柱状図ファイル名";
constexpr std::string_view kSimplifiedFileName = "電子簡略柱状図ファイル名";
constexpr std::string_view kSerialNo = "ボーリング連番";
constexpr std::string_view kLogKindName = "柱状図区分";
constexpr std::string_view kPositionName = "ボーリング位置";

// Values remembered from the latest element of each name, kept across borings.
constexpr std::string_view kRemembered[] = {"ボーリング連番", "ボーリング名", "経度_度", "経度_分", "経度_秒", "緯度_度",
                                            "緯度_分",        "緯度_秒",      "測地系",  "孔口標高", "柱状図区分"};

// idx is the element's ordinal, kept because the finding is written only after the walk, when the
// context no longer stands at this element.
struct Serial {
  int idx;
  std::string value;
};

// The job's boundary box from MasterIdxData.BIN; "99999999" where none is given.
struct JobBox {
  std::string w{runtime::kNotGiven}, e{runtime::kNotGiven}, n{runtime::kNotGiven}, s{runtime::kNotGiven};
};

JobBox ReadJobBox(const std::filesystem::path& workFolder) {
  JobBox box;
  const auto records = shared::ReadRecordFile<shared::IdxDataRecord>(workFolder / "MasterIdxData.BIN");
  // Without the file all four edges stay at not given, and LiesInJobBox then accepts every boring.
  if (!records) return box;
  const auto take = [](std::string& edge, const std::string& value) {
    edge = value.empty() ? std::string(runtime::kNotGiven) : value;
  };
  // Where a name occurs twice the later record wins, and an empty later value sets the edge back
  // to not given.
  for (const auto& r : *records) {
    if (r.name == "西側境界座標経度") take(box.w, r.value);
    else if (r.name == "東側境界座標経度") take(box.e, r.value);
    else if (r.name == "北側境界座標緯度") take(box.n, r.value);
    else if (r.name == "南側境界座標緯度") take(box.s, r.value);
  }
  return box;
}

// State of one parse call, shared by all its hooks. The three work files are optional because they
// exist only once openWorkFiles has run; Collect and WriteBedRecord use them without asking.
struct BoringCall : ManagementCall {
  using ManagementCall::ManagementCall;
  JobBox box;
  std::map<std::string, std::string, std::less<>> remembered;
  std::vector<Serial> serials;
  runtime::UniqueList dataFiles, logFiles, simplifiedFiles;
  std::optional<shared::RecordFileWriter> bedFile;
  std::optional<frame::RecordFile<shared::FileRefRecord>> boring2File, boring3File;

  std::string Remembered(std::string_view name) const {
    const auto it = remembered.find(name);
    return it == remembered.end() ? std::string() : it->second;
  }
};

// The boring lies in the job's box, edges included; a box without its west and east, or
// north and south, edges takes every boring. A part that is not a number is already
// a finding of the value rules and does not make the boring a finding here.
bool LiesInJobBox(const JobBox& box, const shared::BedFileRecord& r) {
  // Only a pair with both edges missing lifts the test. With west given and east missing, the
  // comparison below still runs.
  if (!runtime::IsBoundaryValueSet(box.w) && !runtime::IsBoundaryValueSet(box.e)) return true;
  if (!runtime::IsBoundaryValueSet(box.n) && !runtime::IsBoundaryValueSet(box.s)) return true;
  try {
    const std::string lon = runtime::DmsPartsToDegrees(r.keidoH, r.keidoM, r.keidoS);
    const std::string lat = runtime::DmsPartsToDegrees(r.idoH, r.idoM, r.idoS);
    return runtime::CompareBoundingBoxTexts(lon, lon, lat, lat, box.w, box.e, box.n, box.s, 1);
  } catch (const std::exception&) {
    return true;
  }
}

// Appends the boring's row to the bed file when its data file name arrives, with whatever has been
// remembered by then. A value the boring leaves out is therefore that of an earlier boring, and
// one that follows the file name in the document comes too late for this row.
void WriteBedRecord(runtime::CallContext& ctx, BoringCall& b, std::string_view value) {
  shared::BedFileRecord r;
  r.mno = ctx.mediaNo;
  r.idx = ctx.elementOrdinal;
  r.data = std::string(value);
  r.brNo = b.Remembered("ボーリング連番");
  r.brgName = b.Remembered("ボーリング名");
  r.keidoH = b.Remembered("経度_度");
  r.keidoM = b.Remembered("経度_分");
  r.keidoS = b.Remembered("経度_秒");
  r.idoH = b.Remembered("緯度_度");
  r.idoM = b.Remembered("緯度_分");
  r.idoS = b.Remembered("緯度_秒");
  r.sokutikei = b.Remembered("測地系");
  r.hyoko = b.Remembered("孔口標高");
  r.length = b.Remembered(b.traits.boringLength);
  r.kubun = b.Remembered(kLogKindName);
  const auto bytes = shared::EncodeBedFile(r, b.traits.bedRecordSize);
  if (!b.bedFile->Write(bytes)) throw std::runtime_error("作業ファイルBedFile.BINに書き込めません。");
  // The test runs on the fields as stored, cut to their sizes.
  const shared::BedFileRecord stored = shared::DecodeBedFile(bytes, b.traits.bedRecordSize);
  // Without a file name, or with the degrees of either coordinate missing, there is nothing to
  // place; the row has been written all the same.
  if (stored.data.empty() || stored.keidoH.empty() || stored.idoH.empty()) return;
  if (!LiesInJobBox(b.box, stored)) ctx.AppendAtElement({.name = kPositionName, .kind = -1, .err = kBoringPosition});
}

void Collect(runtime::CallContext& ctx, BoringCall& b, std::string_view name, const std::string& value) {
  for (std::string_view r : kRemembered)
    if (name == r) b.remembered[std::string(name)] = value;
  if (name == b.traits.boringLength) b.remembered[std::string(name)] = value;
  if (name == kSerialNo) b.serials.push_back({ctx.elementOrdinal, value});
  if (name == kLogFileName) b.boring2File->Append({ctx.mediaNo, ctx.elementOrdinal, 0, value});
  if (name == kSimplifiedFileName) b.boring3File->Append({ctx.mediaNo, ctx.elementOrdinal, 0, value});
  if (name == kDataFileName) WriteBedRecord(ctx, b, value);
}

std::string FullWidthParens(std::string text) {
  return platform::ReplaceAll(platform::ReplaceAll(std::move(text), "(", "（"), ")", "）");
}

// Judges a file name and gives back one code, -1 for none. A repeat gets a row of its own because
// the returned code may be needed for the form or the serial: a second BED0001.XML under serial 2
// is reported as repeated and as not holding its serial.
int FileNameRule(runtime::CallContext& ctx, BoringCall& b, std::string_view name, std::string_view value,
                 runtime::UniqueList& list, bool (*form)(std::string_view)) {
  if (!runtime::AddUniqueValue(list, value)) AppendOwnRow(ctx, name, value, kBoringFileRepeated);
  if (!form(value)) return kBoringFileNameForm;
  return NameHoldsSerial(value, b.Remembered(kSerialNo)) ? -1 : kBoringSerialInName;
}

int CheckBoringValue(runtime::CallContext& ctx, BoringCall& b, std::string_view name, std::string_view value) {
  // The edition tag filled in here is read by the position rules below, so the guideline has to
  // precede the positions in the document.
  if (name == kGuideline) return CheckGuideline(b.traits, b.kind, value, kGuidelineCodes, &b.editionTag);
  // No result means that the element is not one of the position parts and the rules below go on
  // with it.
  if (const auto code = CheckPositionValue(b.traits, b.editionTag, name, value, kPositionCodes)) return *code;
  if (name == "孔口標高" || name == b.traits.boringLength) return IsRealText(value) ? -1 : kBoringNotReal;
  if (name == kLogKindName) {
    // Where the traits ask for it, half-width parentheses are widened first, so that they match a
    // listed kind written with full-width ones.
    const std::string v = b.traits.logKindFullWidthParens ? FullWidthParens(std::string(value)) : std::string(value);
    for (std::string_view k : b.traits.logKinds)
      if (v == k) return -1;
    return kBoringLogKind;
  }
  if (name == kDataFileName) return FileNameRule(ctx, b, name, value, b.dataFiles, IsBedDataFileName);
  if (name == kLogFileName) return FileNameRule(ctx, b, name, value, b.logFiles, IsBoringLogName);
  if (name == kSimplifiedFileName) return FileNameRule(ctx, b, name, value, b.simplifiedFiles, IsSimplifiedLogName);
  return -1;
}

void CheckBoringElement(runtime::CallContext& ctx, BoringCall& b, const runtime::ElementEvent& e) {
  const std::string value = runtime::RemoveLineBreaks(e.value);
  Collect(ctx, b, e.name, value);
  runtime::GenericCheckHooks hooks;
  hooks.valueRule = [&](std::string_view, std::string_view name, std::string_view v) {
    return CheckBoringValue(ctx, b, name, v);
  };
  CheckManagementElement(ctx, e.name, value, hooks);
}

// The flags come back in the order of the list, so index i ties a flag to its serial and its
// element ordinal.
void CheckBoringSerials(runtime::CallContext& ctx, const BoringCall& b) {
  std::vector<std::string> values;
  for (const auto& s : b.serials) values.push_back(s.value);
  const std::vector<bool> rejected = RejectedSerials(values);
  for (std::size_t i = 0; i < b.serials.size(); ++i)
    if (rejected[i])
      ctx.AppendErrRecord({.mno = ctx.mediaNo,
                           .fname = kBoringXml,
                           .idx = b.serials[i].idx,
                           .name = kSerialNo,
                           .data = b.serials[i].value,
                           .err = kBoringSerial});
}

// Characters 4 to 7 read as a number from 1 to 9999.
bool SerialDigits(std::string_view name) { return runtime::IsNumber1To9999(CharsAt(name, 4, 4)); }

}  // namespace

bool IsBedDataFileName(std::string_view name) {
  return CharsAt(name, 1, 3) == "BED" && CharsAt(name, 8, 4) == ".XML" && SerialDigits(name);
}

bool IsBoringLogName(std::string_view name) {
  return CharsAt(name, 1, 3) == "BRG" && SerialDigits(name) && CharsAt(name, 8, 4) == ".PDF";
}

// Like the log name but with a free extension of one to three characters: BRG0012.JPG holds,
// BRG0012.JPEG does not.
bool IsSimplifiedLogName(std::string_view name) {
  if (CharsAt(name, 1, 3) != "BRG" || !SerialDigits(name) || CharsAt(name, 8, 1) != ".") return false;
  if (!runtime::GetInvalidCharsKind3(name).empty()) return false;
  const auto dot = name.rfind('.');
  const std::size_t ext = CharCount(name.substr(dot + 1));
  return ext >= 1 && ext <= 3;
}

// The serial is padded with zeros on the left and cut to its last four characters: 12 becomes
// 00012 and then 0012, which characters 4 to 7 of the name must equal.
bool NameHoldsSerial(std::string_view name, std::string_view serial) {
  return CharsAt(name, 4, 4) == LastChars("000", serial, 4);
}

// Serials have to run 1, 2, 3 in document order. Each is held against the one before it as
// written, not against its place, so a gap costs one finding: 1, 2, 4, 5 rejects only 4. After a
// serial that is no number the next one falls too: 1, x, 3 rejects x and 3.
std::vector<bool> RejectedSerials(const std::vector<std::string>& serials) {
  std::vector<bool> rejected(serials.size(), false);
  for (std::size_t i = 0; i < serials.size(); ++i) {
    int v = 0;
    if (!IntValue(serials[i], &v)) {
      rejected[i] = true;
      continue;
    }
    if (i == 0) {
      rejected[i] = v != 1;
      continue;
    }
    int before = 0;
    rejected[i] = !IntValue(serials[i - 1], &before) || v != before + 1;
  }
  return rejected;
}

// The hooks hold references to b, which lives in this function, so none of them may be called
// after it returns.
std::int32_t ParseBoring(VarnelCall* call, const BoringTraits& traits) {
  BoringCall b(traits);
  runtime::FrameHooks hooks;
  hooks.preamble = [&](runtime::CallContext& ctx) { b.box = ReadJobBox(ctx.workFolder); };
  hooks.openWorkFiles = [&](runtime::CallContext& ctx) {
    b.bedFile.emplace(ctx.workFolder / kBedFile, traits.bedRecordSize);
    if (!b.bedFile->ok()) throw std::runtime_error("作業ファイルBedFile.BINに書き込めません。");
    b.boring2File.emplace(ctx.workFolder / kBoring2File);
    b.boring3File.emplace(ctx.workFolder / kBoring3File);
  };
  hooks.walk.dispatch = [&](runtime::CallContext& ctx, const runtime::ElementEvent& e) { CheckBoringElement(ctx, b, e); };
  hooks.postWalk = [&](runtime::CallContext& ctx) { CheckBoringSerials(ctx, b); };
  hooks.closeWorkFiles = [&](runtime::CallContext&) {
    if (b.bedFile) {
      b.bedFile->Close();
      // Asked again after Close, since a write can fail as late as that.
      if (!b.bedFile->ok()) throw std::runtime_error("作業ファイルBedFile.BINに書き込めません。");
    }
    if (b.boring2File) b.boring2File->Close();
    if (b.boring3File) b.boring3File->Close();
  };
  return RunManagementParse(call, b, std::move(hooks));
}

// Sets up the check on the three work files that ParseBoring fills. The caller's lists have to
// come in the order data files, logs, simplified logs. The bed file is read with the same record
// size trait it was written with.
std::int32_t CheckBoringFilesExist(VarnelCall* call, const BoringTraits& traits) {
  const auto args = shared::boring::Unpack<shared::boring::ExistsArgs>(*call);
  const std::vector<runtime::ExistsWorkFile> files = {
      ListedFileExists(kBedFile, traits.bedRecordSize, kBoringXml, kDataFileName, kBoringDataFileMissing, args.lists[0],
                       args.mediaCount),
      ListedFileExists(kBoring2File, shared::kRecordSize<shared::FileRefRecord>, kBoringXml, kLogFileName,
                       kBoringLogMissing, args.lists[1], args.mediaCount),
      ListedFileExists(kBoring3File, shared::kRecordSize<shared::FileRefRecord>, kBoringXml, kSimplifiedFileName,
                       kBoringSimplifiedLogMissing, args.lists[2], args.mediaCount),
  };
  return frame::RunExists(call, traits.policy, files);
}

}  // namespace varnel::boring
