#pragma once
// The kinds of deliverable a medium holds below its index file, one descriptor each: the
// folder and what the totals count of it, the management file and its DTDs, the job kinds
// that have it, the plug-ins that check it, its folder lists and the captions the totals,
// presence and standards pages show for it. The table is in display order: filtered by a
// job kind it is the order of the totals grids and the presence page. Qt-free.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "shared/edition_registry.h"

namespace varnel::shared {

enum class JobKind { Construction, Design };
// The job kind of a check kind letter: "D" design, anything else construction.
JobKind JobKindOf(std::string_view checkKind);

// A folder the file-count grid counts (the files in it and below), with its row caption.
struct CountedFolder {
  std::string_view path;     // "REPORT\\ORG\\", with the trailing separator
  std::string_view caption;  // "報告書オリジナルフォルダ(REPORT/ORG)"
};

// A management file as the totals grid and the report's presence page list it.
struct ListedFile {
  std::string_view xmlPath;          // "BORING\\PIC\\COREPIC.XML"
  std::string_view totalsCaption;    // the main program's grid: sub-files indented
  std::string_view presenceCaption;  // the report's page
};

struct DeliverableKind {
  std::string_view folder;         // "REPORT"
  std::string_view managementXml;  // "REPORT\\REPORT.XML"; empty for a folder without one
  std::string_view dtdPattern;     // "REPORT\\REP??.DTD": '?' one character, '*' any run
  bool inConstruction;
  bool inDesign;
  PluginFamily constructionFamily;  // the family that checks it in each job kind; None when not checked
  PluginFamily designFamily;
  std::span<const std::string_view> exports;  // every export that checks it or its sub-files
  std::span<const std::size_t> folderLists;   // its FolderFileList entries (1-based)
  std::span<const CountedFolder> counted;     // the folder and sub-folders the totals count
  std::span<const ListedFile> listed;         // the management file and its sub-files
  std::string_view standardsCaption;          // the main program's standards view, the report's CSV
  std::string_view reportStandardsCaption;    // the report's standards page
};

// Every kind, in display order.
std::span<const DeliverableKind> DeliverableKinds();
// The kinds a job kind has, in display order.
std::vector<const DeliverableKind*> KindsOf(JobKind job);

// The kind of a folder ("REPORT"); null for a folder that is none.
const DeliverableKind* FindKind(std::string_view folder);
// Whether a job kind has the kind.
bool HasKind(JobKind job, const DeliverableKind& kind);
// The family that checks the kind in a job kind.
PluginFamily FamilyOf(JobKind job, const DeliverableKind& kind);
// Whether a DTD path ("REPORT\\REP05.DTD") fits the kind's pattern.
bool FitsDtdPattern(const DeliverableKind& kind, std::string_view dtd);

}  // namespace varnel::shared
