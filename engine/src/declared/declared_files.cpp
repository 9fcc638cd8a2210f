/*
 * Decides which files and folders of the media tree are declared, and records it by setting Umu on
 * their entries. A static rule table says for each work list which top folder it serves, when it
 * applies, how its records are read and how a tree name is composed from them.
 * DeclareFilesFromWorkFiles takes one tree entry through the management file, the rules of its
 * first folder and the companion of an XML. Lists are read and indexed on first need and then
 * kept, so the work files must be complete before the first entry is asked about. The data sheet
 * folders met on the way are collected for the later marking of their pages.
 */
#include "engine/declared_files.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/editions.h"
#include "engine/engine.h"
#include "engine/index_check.h"
#include "engine/staging.h"
#include "platform/medium_file.h"
#include "platform/splitters.h"
#include "platform/upper_case.h"
#include "shared/edition.h"
#include "shared/edition_thresholds.h"
#include "shared/raw_scan.h"
#include "shared/record_layouts.h"
#include "text_parts.h"

namespace varnel::engine {

namespace fs = std::filesystem;
using platform::ReplaceAll;
using Listed = FileDeclarations::Listed;
using namespace shared::edition_literals;

namespace {

// Every whole record of a work list, its FOUND, name and (when the list has one) folder:
// only these fields are decoded, not the record's other texts.
template <class Record, auto Name, auto Folder = nullptr>
std::vector<Listed> ReadListed(const fs::path& file) {
  std::vector<Listed> out;
  // The field places are worked out at compile time from the member pointers, so a change to the
  // record layout carries over to this reader by itself.
  constexpr std::size_t kFound = shared::FieldOf(&Record::found).offset;
  constexpr shared::FieldPlace kName = shared::FieldOf(Name);
  const auto visit = [&](std::span<const std::uint8_t> r) {
    Listed listed{shared::GetInt32(r, kFound), shared::GetText(r, kName.offset, kName.size), {}};
    // Without a Folder argument this branch is dropped at compile time and the folder stays empty.
    // Such a reader does not suit the compose forms or marks that use the folder.
    if constexpr (!std::is_same_v<decltype(Folder), std::nullptr_t>) {
      constexpr shared::FieldPlace kFolder = shared::FieldOf(Folder);
      listed.folder = shared::GetText(r, kFolder.offset, kFolder.size);
    }
    out.push_back(std::move(listed));
  };
  // A list that cannot be read whole declares nothing, as one that is missing.
  if (!shared::VisitRecords(file, shared::kRecordSize<Record>, visit, [&](std::size_t count) { out.reserve(count); }))
    out.clear();
  return out;
}

// Boring: a boring XML of edition H2810 or H2012; the data files' record size follows it.
enum class Applies { KindC, KindD, Both, RegisterPictures, Boring, BoringH2810, BoringH2012 };
// How the text after the prefix is made. Slashed is for names that carry their own backslashed
// path; TestPicture puts "/TESTPIC/" between folder and name.
enum class Compose { Name, FolderAndName, Slashed, FileNamePart, TestPicture };
// Folders a list declares besides its files. TestFolder and TestPictureFolder apply to each named
// record passed in the search, DataSheet only to the record that matches the entry.
enum class FolderMark { None, TestFolder, TestPictureFolder, DataSheet };

struct WorkFileRule {
  // Must equal the first component of prefix. RulesFor selects by this field, so a rule where the
  // two differ would never be asked about the names it composes.
  std::string_view folder;  // first component of the entries the list can declare
  Applies applies;
  std::string file;
  // An instance of ReadListed. The record type is fixed in its template arguments, which lets
  // lists of different layouts share one table.
  std::vector<Listed> (*read)(const fs::path&);
  const char* prefix;
  Compose compose;
  FolderMark mark = FolderMark::None;
};

// Built once and not changed afterwards, because positions in this vector are the keys under which
// lists are cached. The order counts as well: once a rule has declared an entry, later rules are
// not asked about it.
const std::vector<WorkFileRule>& Rules() {
  static const std::vector<WorkFileRule> rules = [] {
    using namespace shared;
    const auto files = &ReadListed<FileRefRecord, &FileRefRecord::data>;
    const auto drawings = &ReadListed<DrawingFileRecord, &DrawingFileRecord::path>;
    const auto siryo = &ReadListed<SiryoOrgFileRecord, &SiryoOrgFileRecord::fileName, &SiryoOrgFileRecord::text3>;
    const auto stFiles = &ReadListed<StXmlFileRecord, &StXmlFileRecord::data, &StXmlFileRecord::folderName>;
    std::vector<WorkFileRule> r = {
        {"REPORT", Applies::KindD, "RepFile.BIN", &ReadListed<RepFileRecord, &RepFileRecord::fileName>, "REPORT/",
         Compose::Name},
        {"REPORT", Applies::KindD, "RepOrgFile.BIN", &ReadListed<RepOrgFileRecord, &RepOrgFileRecord::orgFileName>,
         "REPORT/ORG/", Compose::Name},
        {"OPENREP", Applies::KindD, "OpRepFile.BIN", &ReadListed<OpRepFileRecord, &OpRepFileRecord::fileName>,
         "OPENREP/", Compose::Name},
        {"MEET", Applies::KindC, "MeetOrgFile.BIN", &ReadListed<OrgFileRecord, &OrgFileRecord::fileName>, "MEET/ORG/",
         Compose::Name},
        {"PLAN", Applies::KindC, "PlanOrgFile.BIN", &ReadListed<OrgFileRecord, &OrgFileRecord::fileName>, "PLAN/ORG/",
         Compose::Name},
        {"PHOTO", Applies::Both, "PhotoFile.BIN", &ReadListed<PhotoFileRecord, &PhotoFileRecord::fileName>,
         "PHOTO/PIC/", Compose::Name},
        {"PHOTO", Applies::Both, "Photo1File.BIN", &ReadListed<PhotoFileRecord, &PhotoFileRecord::fileName>,
         "PHOTO/DRA/", Compose::Name},
        {"REGISTER", Applies::RegisterPictures, "RegisterPrePicFile.BIN",
         &ReadListed<SiryoOrgFileRecord, &SiryoOrgFileRecord::fileName>, "REGISTER/", Compose::Name},
        {"REGISTER", Applies::RegisterPictures, "RegisterPostPicFile.BIN",
         &ReadListed<SiryoOrgFileRecord, &SiryoOrgFileRecord::fileName>, "REGISTER/", Compose::Name},
        {"REGISTER", Applies::Both, "RegisterOrgFile.BIN", siryo, "REGISTER/", Compose::FolderAndName},
        {"OTHRS", Applies::KindC, "OthrsOrgFile.BIN", siryo, "OTHRS/", Compose::FolderAndName},
    };
    for (const char* f : {"DrawingFile.BIN", "DrawSafFile.BIN", "DrawRasFile.BIN"}) {
      r.push_back({"DRAWING", Applies::KindD, f, drawings, "DRAWING/", Compose::Slashed});
    }
    for (const char* f : {"DrawingSFile.BIN", "DrawSSafFile.BIN", "DrawSRasFile.BIN"}) {
      r.push_back({"DRAWINGS", Applies::KindC, f, drawings, "DRAWINGS/", Compose::Slashed});
    }
    for (const char* f : {"DrawingFFile.BIN", "DrawFSafFile.BIN", "DrawFRasFile.BIN"}) {
      r.push_back({"DRAWINGF", Applies::KindC, f, drawings, "DRAWINGF/", Compose::Slashed});
    }
    const auto survey = &ReadListed<SurvFileRecord, &SurvFileRecord::path>;
    // Eight codes with four lists each give 32 rules, for example "Surv_KTN_FNameFile.BIN".
    for (const char* k : {"KTN", "SJN", "CHI", "SGT", "RSN", "KSN", "YCH", "OYO"}) {
      for (const char* list : {"_FNameFile.BIN", "_XmlSchFile.BIN", "_CodeListFile.BIN", "_MetaDataFile.BIN"}) {
        r.push_back({"SURVEY", Applies::KindD, std::string("Surv_") + k + list, survey, "SURVEY/", Compose::Slashed});
      }
    }
    r.push_back({"SURVEY", Applies::KindD, "SurvDocFile.BIN", survey, "SURVEY/DOC/", Compose::FileNamePart});
    // Two rules name the same file but read it with different record layouts. Their editions
    // exclude each other, so at most one of them applies in a run.
    r.push_back({"BORING", Applies::BoringH2810, "BedFile.BIN", &ReadListed<BedFileRecord, &BedFileRecord::data>,
                 "BORING/DATA/", Compose::Name});
    r.push_back({"BORING", Applies::BoringH2012, "BedFile.BIN",
                 &ReadListed<BedFileH2012Record, &BedFileH2012Record::data>, "BORING/DATA/", Compose::Name});
    const std::vector<WorkFileRule> boringLists = {
        {"BORING", Applies::Boring, "Boring2File.BIN", files, "BORING/LOG/", Compose::Name},
        {"BORING", Applies::Boring, "Boring3File.BIN", files, "BORING/DRA/", Compose::Name},
        {"BORING", Applies::Boring, "BoringCorepicFile.BIN", files, "BORING/PIC/", Compose::Name},
        {"BORING", Applies::Boring, "StDATFile.BIN", stFiles, "BORING/TEST/", Compose::Name},
        {"BORING", Applies::Boring, "StXMLFile.BIN", stFiles, "BORING/TEST/", Compose::Name},
        {"BORING", Applies::Boring, "BoringGrndtst2File.BIN", stFiles, "BORING/TEST/", Compose::FolderAndName,
         FolderMark::DataSheet},
        {"BORING", Applies::Boring, "BoringGrndtst3File.BIN",
         &ReadListed<GrndtstTestRecord, &GrndtstTestRecord::data, &GrndtstTestRecord::folderName>, "BORING/TEST/",
         Compose::FolderAndName, FolderMark::TestFolder},
        {"BORING", Applies::Boring, "BoringGrndtst4File.BIN", stFiles, "BORING/TEST/", Compose::TestPicture,
         FolderMark::TestPictureFolder},
        {"BORING", Applies::Boring, "BoringOthrflsFile.BIN", files, "BORING/OTHRS/", Compose::Name},
    };
    r.insert(r.end(), boringLists.begin(), boringLists.end());
    return r;
  }();
  return rules;
}

// Tells whether a list counts for this job. The boring cases look only at the boring edition, not
// at the job kind; the register pictures need both kind C and a fitting register edition.
bool RuleApplies(const WorkFileRule& rule, bool kindC, const shared::Edition& registerEdition,
                 const shared::Edition& boringEdition) {
  switch (rule.applies) {
    case Applies::KindC: return kindC;
    case Applies::KindD: return !kindC;
    case Applies::Both: return true;
    case Applies::RegisterPictures: return kindC && shared::editions::IsRegisterByKind(registerEdition);
    case Applies::Boring: return shared::editions::IsCheckedBoringEdition(boringEdition);
    case Applies::BoringH2810: return boringEdition == "H2810"_edition;
    case Applies::BoringH2012: return boringEdition == "H2012"_edition;
  }
  return false;
}

// A name without a slash is its own first component, because the failed search makes substr return
// all of it.
std::string_view FirstComponent(std::string_view name) { return name.substr(0, name.find('/')); }

// Appends the tree name the rule composes of a listed record.
void AppendComposed(std::string& out, const WorkFileRule& rule, const Listed& listed) {
  // The buffer already holds the names composed before, so the slash replacement has to begin
  // where this one starts. A listed "SUB\A.P21" under "DRAWING/" becomes "DRAWING/SUB/A.P21".
  const std::size_t start = out.size();
  out += rule.prefix;
  switch (rule.compose) {
    case Compose::Name:
      out += listed.name;
      break;
    case Compose::FolderAndName:
      out += listed.folder;
      out += '/';
      out += listed.name;
      break;
    case Compose::Slashed:
      out += listed.name;
      std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '\\', '/');
      break;
    case Compose::FileNamePart:
      out += platform::AnyFileNamePart(listed.name);
      break;
    case Compose::TestPicture:
      out += listed.folder;
      out += "/TESTPIC/";
      out += listed.name;
      break;
  }
}

// Goes on after a hit, so that several entries with the same name are all marked.
void MarkFiles(MediaTree& tree, const std::string& name) {
  for (TStrcFileFolderTbl& entry : tree.files) {
    if (entry.Name == name) entry.Umu = 1;
  }
}

}  // namespace

void MarkFolderDeclared(MediaTree& tree, const std::string& name) {
  for (TStrcFileFolderTbl& entry : tree.folders) {
    if (entry.Name == name) entry.Umu = 1;
  }
}

// The two indexes hold row positions of the tree as it is now. Setting Umu later is fine, but
// adding, removing, reordering or renaming rows during this object's life would make Mark hit the
// wrong entries. Both editions are read once here and used for all rules.
FileDeclarations::FileDeclarations(Engine& engine)
    : engine_(engine),
      registerEdition_(GetXmlEdition(engine, "REGISTER\\REGISTER.XML")),
      boringEdition_(GetXmlEdition(engine, "BORING\\BORING.XML")),
      indexFile_(IndexFileName(engine)),
      folderEntries_(engine.state.media.folders),
      fileEntries_(engine.state.media.files) {}

// Rows of equal name form a chain: first holds the head position, next the following one, and
// kNone ends it.
FileDeclarations::NameIndex::NameIndex(const std::vector<TStrcFileFolderTbl>& rows) : next(rows.size(), kNone) {
  first.reserve(rows.size());
  // Runs backwards so that each chain ends up in ascending order. For the names A, B, A, row 2
  // becomes the head of A, then row 0 takes its place with next[0] = 2.
  for (std::size_t i = rows.size(); i-- > 0;) {
    const auto [at, added] = first.try_emplace(rows[i].Name, i);
    if (!added) {
      next[i] = at->second;
      at->second = i;
    }
  }
}

// The result tells whether the tree has the name at all, not whether a mark changed.
// DeclareFilesFromWorkFiles relies on this to keep only sheet folders that exist.
bool FileDeclarations::NameIndex::Mark(std::vector<TStrcFileFolderTbl>& rows, std::string_view name) const {
  const auto it = first.find(name);
  if (it == first.end()) return false;
  for (std::size_t i = it->second; i != kNone; i = next[i]) rows[i].Umu = 1;
  return true;
}

bool FileDeclarations::MarkFolder(const std::string& name) {
  return folderEntries_.Mark(engine_.state.media.folders, name);
}

void FileDeclarations::MarkFile(const std::string& name) { fileEntries_.Mark(engine_.state.media.files, name); }

const std::vector<Listed>& FileDeclarations::WorkFile(const std::string& file, std::size_t rule) {
  // BedFile.BIN has one rule per edition, each with its record size.
  const std::string key = file + "#" + std::to_string(rule);
  auto it = read_.find(key);
  // Read once per rule and then kept. ListOf stores a pointer to the returned vector, so read_ has
  // to be a container whose elements stay in place when others are added.
  if (it == read_.end()) it = read_.emplace(key, Rules()[rule].read(engine_.WorkPath(file))).first;
  return it->second;
}

FileDeclarations::RuleList& FileDeclarations::ListOf(std::size_t rule) {
  const auto [it, added] = lists_.try_emplace(rule);
  RuleList& list = it->second;
  // An existing element has been filled by an earlier call. One just added is empty and is filled
  // below.
  if (!added) return list;
  // Filled in place, never moved: the index views the names composed into its one buffer.
  list.records = &WorkFile(Rules()[rule].file, rule);
  // Names are composed first and indexed in a second pass, because the buffer may move while it
  // grows and views taken earlier would dangle. For the same reason nothing may be appended to it
  // afterwards.
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // record, end of its name
  spans.reserve(list.records->size());
  for (std::size_t j = 0; j < list.records->size(); ++j) {
    const Listed& listed = (*list.records)[j];
    // A record without a name would compose to little more than its prefix, so it gets no span.
    // The record number is stored beside the end because of such gaps.
    if (listed.name.empty()) continue;
    AppendComposed(list.names, Rules()[rule], listed);
    spans.emplace_back(j, list.names.size());
  }
  list.firstByName.reserve(spans.size());
  const std::string_view names = list.names;
  std::size_t from = 0;
  for (const auto& [j, end] : spans) {
    // The spans lie end to end, so each name starts where the last one stopped. "PLAN/ORG/A" and
    // "PLAN/ORG/B" are 10 characters each and end at 10 and 20.
    list.firstByName.try_emplace(names.substr(from, end - from), j);  // the first record of a name holds
    from = end;
  }
  return list;
}

// The boring lists name folders too: every record read on the way to a match (all of them
// when nothing matches) declares its folder, as a walk of the list would.
void FileDeclarations::MarkListedFolders(std::size_t rule, RuleList& list, std::size_t end) {
  const FolderMark mark = Rules()[rule].mark;
  if (mark == FolderMark::None) return;
  // foldersMarked only moves forward, so each record is handled once however many entries are
  // asked about. A match at record 4 passes end 5 and covers records 0 to 4; a later match at
  // record 2 then has nothing left to do.
  for (; list.foldersMarked < end; ++list.foldersMarked) {
    const Listed& listed = (*list.records)[list.foldersMarked];
    if (listed.name.empty()) continue;
    if (mark == FolderMark::TestPictureFolder) {
      MarkFolder("BORING/TEST/" + listed.folder + "/TESTPIC");
    } else {
      MarkFolder("BORING/TEST/" + listed.folder);
    }
  }
}

// The rules that apply to the entries below one first folder, in their order; asked once
// per folder name, not once per entry.
const std::vector<std::size_t>& FileDeclarations::RulesFor(std::string_view first) {
  // The choice for a folder is kept from its first request, so CheckKind must be set before that.
  // The caller should be done with the returned list before asking for another folder, since
  // adding one may move those already held.
  for (const auto& [folder, rules] : rulesByFolder_) {
    if (folder == first) return rules;
  }
  // Only the few folders some rule names are kept: a name no rule names has none.
  static const std::vector<std::size_t> kNone;
  const auto& all = Rules();
  if (std::none_of(all.begin(), all.end(), [&](const WorkFileRule& rule) { return rule.folder == first; })) return kNone;
  const bool kindC = engine_.state.CheckKind == "C";
  std::vector<std::size_t> rules;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].folder == first && RuleApplies(all[i], kindC, registerEdition_, boringEdition_)) rules.push_back(i);
  }
  return rulesByFolder_.emplace_back(std::string(first), std::move(rules)).second;
}

// Sets Umu when the management file or a matching list declares the entry. Folder marks and the
// companion file are side effects, and the companion is looked up even for an XML that stayed
// undeclared.
void FileDeclarations::DeclareFilesFromWorkFiles(TStrcFileFolderTbl& entry) {
  DeclareFromIndexFile(entry);
  const auto& rules = Rules();
  for (const std::size_t i : RulesFor(FirstComponent(entry.Name))) {
    const WorkFileRule& rule = rules[i];
    // Stopping here also means that the lists of later rules are not read for this entry and mark
    // no folders on its account.
    if (entry.Umu != 0) break;  // an earlier list of the folder declared it
    RuleList& list = ListOf(i);
    const auto match = list.firstByName.find(entry.Name);
    // The end is one past the matching record, or the full count without a match. This has to come
    // before the jump to the next rule, because a list that does not match still declares its
    // folders.
    MarkListedFolders(i, list, match == list.firstByName.end() ? list.records->size() : match->second + 1);
    if (match == list.firstByName.end()) continue;
    const Listed& listed = (*list.records)[match->second];
    if (rule.mark == FolderMark::DataSheet) {
      const auto dot = listed.name.find_last_of('.');
      // The sheet's folder is named after the listed file without its extension: "A.XML" in folder
      // "F" gives "BORING/TEST/F/A". With no dot, npos keeps the whole name.
      const std::string sheet = "BORING/TEST/" + listed.folder + "/" + listed.name.substr(0, dot);
      // Collected only if the tree has that folder, and only once, since several entries can lead
      // to the same sheet.
      if (MarkFolder(sheet) &&
          std::find(dataSheetFolders_.begin(), dataSheetFolders_.end(), sheet) == dataSheetFolders_.end()) {
        dataSheetFolders_.push_back(sheet);
      }
    }
    // A record whose found value is 0 matches by name but declares nothing, and the search goes on
    // with the next rule.
    if (listed.found != 0) entry.Umu = 1;
  }
  DeclareCompanion(entry);
}

// The management file declares itself and the DTD its DOCTYPE line names.
void FileDeclarations::DeclareFromIndexFile(TStrcFileFolderTbl& entry) {
  const std::string& index = indexFile_;
  // Most entries leave here. For the management file, Umu is set before the file is looked for, so
  // it counts as declared even if its DTD cannot be read.
  if (entry.Name != index) return;
  entry.Umu = 1;
  // The tree keeps the path upper-cased; on a file system that tells letter case apart the
  // file in place is found without regard to it. The file is scanned, not read whole: its
  // prolog may be long.
  fs::path file(entry.Path);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    const auto inPlace = MediumFileOf(engine_.state, index);
    if (!inPlace.ok()) return;
    file = inPlace.path;
  }
  const std::string dtd = shared::ScanDoctypeDtd(file);
  // The DTD is marked only when it is found on the medium. Its name is used without a folder, as
  // for an entry at the top of the tree.
  if (!dtd.empty() && MediumFileOf(engine_.state, dtd).ok()) MarkFile(dtd);
}

// An XML declares the companion file the XML list gives for its edition.
void FileDeclarations::DeclareCompanion(const TStrcFileFolderTbl& entry) {
  if (!entry.Name.ends_with(".XML")) return;
  // The edition and companion lookups take backslashed paths, while tree names use slashes.
  const std::string path = ReplaceAll(entry.Name, "/", "\\");
  const shared::Edition edition = GetXmlEdition(engine_, path);
  if (edition.IsUnknown()) return;
  std::string companion = FindKanriListCompanion(engine_, path, edition);
  if (companion.empty()) return;
  const auto slash = entry.Name.find_last_of('/');
  // The list's companion name is put into the folder of the XML, so "PLAN/PLAN.XML" with companion
  // "X.DTD" marks "PLAN/X.DTD". An XML at the top of the tree leaves the name as it is.
  if (slash != std::string::npos) companion = entry.Name.substr(0, slash + 1) + companion;
  MarkFile(companion);
}

void DeclareBoringDtds(MediaTree& tree, const BoringDtdTable& dtds) {
  for (const TBrgSitChkDtdFiles& dtd : dtds) {
    // Only DTDs flagged as existing count. Their stored names have backslashes and must be turned
    // to match the tree.
    if (dtd.boolExist) MarkFiles(tree, ReplaceAll(dtd.DTDFullName, "\\", "/"));
  }
}

// Marks the pages in the collected sheet folders, so it has to run after the work lists have been
// gone through. For folder "BORING/TEST/F/A", the entry "BORING/TEST/F/A/GR0001.XML" leaves
// "GR0001.XML", which is a page name.
void DeclareDataSheetPages(MediaTree& tree, const std::vector<std::string>& dataSheetFolders) {
  for (const std::string& folder : dataSheetFolders) {
    const std::string prefix = folder + "/";
    for (TStrcFileFolderTbl& entry : tree.files) {
      if (entry.Name.find(prefix) == std::string::npos) continue;  // the common case, without a copy
      const std::string rest = ReplaceAll(entry.Name, prefix, "");
      if (rest != entry.Name && IsDataSheetPageName(rest)) entry.Umu = 1;
    }
  }
}

// The length of the name without folder and extension picks the form: six characters need GR or SH
// and four digits, four need SK, SS, SR or SJ and two digits. "GR0001.XML" and "SK01.XML" pass,
// "GR01.XML" does not.
bool IsDataSheetPageName(const std::string& rest) {
  const auto dot = rest.find_last_of('.');
  const std::string base = dot == std::string::npos ? rest : rest.substr(0, dot);
  const auto slash = base.find_last_of('/');
  const std::string stem = slash == std::string::npos ? base : base.substr(slash + 1);
  const auto digits = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      // Running past the end counts as no digit. The cast is needed because isdigit is undefined
      // for negative char values, which bytes of Japanese text can be.
      if (i >= base.size() || !std::isdigit(static_cast<unsigned char>(base[i]))) return false;
    }
    return true;
  };
  const std::string head = base.substr(0, 2);
  if (stem.size() == 6) return IsOneOf(head, {"GR", "SH"}) && digits(2, 6);
  if (stem.size() == 4) return IsOneOf(head, {"SK", "SS", "SR", "SJ"}) && digits(2, 4);
  return false;
}

}  // namespace varnel::engine
