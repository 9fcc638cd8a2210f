#pragma once
// The kinds of deliverable a medium holds below its index file, one descriptor each: the
// folder and what the totals count of it, the management file and its sub-files with the
// exports that parse them and look up their documents, its DTDs, the job kinds that have it
// and the index editions that declare it, the plug-ins that check it, its result sub-tabs and
// the captions the totals, presence and standards pages show for it. The table is in display
// order: filtered by a job kind it is the order of the totals grids, the result sub-tabs and
// the presence page. Qt-free.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "shared/edition.h"
#include "shared/edition_registry.h"
#include "shared/folder_lists.h"

namespace varnel::shared {

enum class JobKind { Construction, Design };
// The job kind of a check kind letter: "D" design, anything else construction.
JobKind JobKindOf(std::string_view checkKind);

// A folder the file-count grid counts (the files in it and below), with its row caption.
struct CountedFolder {
  std::string_view path;     // "REPORT\\ORG\\", with the trailing separator
  std::string_view caption;  // "報告書オリジナルフォルダ(REPORT/ORG)"
};

// Which editions of a management file have a thing; null stands for every edition.
using EditionTest = bool (*)(const Edition& edition);

// A management file of the kind: how the totals grid and the report's presence page list it,
// the export that parses it, the export that looks up the documents it lists and the folder
// lists they are looked up in.
struct ListedFile {
  std::string_view xmlPath;                 // "BORING\\PIC\\COREPIC.XML"
  std::string_view totalsCaption = {};      // the main program's grid: sub-files indented
  std::string_view presenceCaption = {};    // the report's page
  std::string_view parseExport = {};        // "MSXMLParsingBoringCorepic"
  std::string_view existsExport = {};       // "FileExistsCheckBoringCorepic"; empty when none
  std::span<const FolderList> lists = {};   // the folder lists it reads, in the export's order
  // For a sub-file: the editions of the kind's management file that declare its folder.
  EditionTest declaredIn = nullptr;
  EditionTest parsedIn = nullptr;  // the file's own editions that are parsed
  // For a sub-file in a folder of its own: how the viewer's management-name tree labels the
  // folder and the file.
  std::string_view viewerFolderCaption = {};  // "基準点測量サブフォルダ"
  std::string_view viewerCaption = {};        // "基準点測量成果管理ファイル"
};

// The result sub-tab of the totals window that lists a kind's documents. The names are the
// window's object names.
struct ResultTab {
  std::string_view tabSheet;    // "TabSheetD1"; empty when the kind has no sub-tab
  std::string_view grid;        // "SGridD1"
  std::string_view caption;     // "報告書"
  std::span<const int> widths;  // column widths
};

struct DeliverableKind {
  std::string_view folder = {};         // "REPORT"
  std::string_view managementXml = {};  // "REPORT\\REPORT.XML"; empty for a folder without one
  std::string_view dtdPattern = {};     // "REPORT\\REP??.DTD": '?' one character, '*' any run
  bool inConstruction = false;
  bool inDesign = false;
  PluginFamily constructionFamily = PluginFamily::None;  // the family that checks it in each job kind
  PluginFamily designFamily = PluginFamily::None;        // None when not checked
  std::span<const std::string_view> exports = {};        // every export that checks it or its sub-files
  std::span<const CountedFolder> counted = {};           // the folder and sub-folders the totals count
  std::span<const ListedFile> listed = {};               // the management file and its sub-files
  // Checked but neither counted nor listed on the pages: the soil-test list of old editions.
  std::span<const ListedFile> unlisted = {};
  std::string_view standardsCaption = {};        // the main program's standards view, the report's CSV
  std::string_view reportStandardsCaption = {};  // the report's standards page
  // The editions of each job kind's index file that declare the folder; null for every one.
  EditionTest declaredInConstruction = nullptr;
  EditionTest declaredInDesign = nullptr;
  ResultTab constructionTab = {};  // kinds of a job kind sharing a sub-tab stand next to each other
  ResultTab designTab = {};
};

// A management file with its kind.
struct KindFile {
  const DeliverableKind* kind = nullptr;
  const ListedFile* file = nullptr;
};

// Every kind, in display order.
std::span<const DeliverableKind> DeliverableKinds();
// The kinds a job kind has, in display order.
std::vector<const DeliverableKind*> KindsOf(JobKind job);

// The kind of a folder ("REPORT"); null for a folder that is none. Indexed: fit for a loop
// over a medium's files.
const DeliverableKind* FindKind(std::string_view folder);
// The kind and entry of a management file ("BORING\\PIC\\COREPIC.XML", listed or not);
// nulls for any other path. Indexed.
KindFile FindKindFile(std::string_view xmlPath);
// The folder lists of the kind's files, each once, in the order of its files.
std::vector<FolderList> FolderListsOf(const DeliverableKind& kind);
// Whether a job kind has the kind.
bool HasKind(JobKind job, const DeliverableKind& kind);
// The family that checks the kind in a job kind.
PluginFamily FamilyOf(JobKind job, const DeliverableKind& kind);
// Whether a DTD path ("REPORT\\REP05.DTD") fits the kind's pattern.
bool FitsDtdPattern(const DeliverableKind& kind, std::string_view dtd);
// Whether a job kind's index file of an edition declares the kind's folder.
bool IsDeclaredByIndex(JobKind job, const DeliverableKind& kind, const Edition& indexEdition);
// The kind's result sub-tab in a job kind; an empty tabSheet when none.
const ResultTab& TabOf(JobKind job, const DeliverableKind& kind);

}  // namespace varnel::shared
