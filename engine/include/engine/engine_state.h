#pragma once
// The state of one check run that many checks share: what it started with (RunInputs), the
// medium pass in hand (MediumPass), the XML構成 rows, the XMLs checked so far and by which
// medium (checkedXmls), what the media hold (media: the media tree and the folder lists) and
// the run-wide scalars. A table one check fills for itself and its few readers is owned by
// that check's tables in CheckRun (check_run.h) and passed to them; the message tables the
// findings lists load stay with the engine for its later runs. Texts are UTF-8; paths keep
// the Windows form.
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/checked_xmls.h"
#include "engine/media_tree.h"
#include "platform/listing_cache.h"
#include "shared/edition.h"

namespace varnel::engine {

// One row of the XML構成 list.
struct TStrcErrTbl {
  std::string MNo;      // medium number, decimal
  std::string FName;    // XML path relative to the medium ("PHOTO\PHOTO.XML")
  std::string ErrRow;   // left empty
  std::string ErrKind;  // left empty
  std::string Msg;      // CR and LF removed
  std::string Id;       // the catalogue id of the finding
};

// One row of CHECK_REGIST.CSV.
struct TRegChk {
  std::string Kind;
  std::string FName;
  std::string TName;
  std::string ChkLvl;
};

struct TZumenGaiyo {
  std::string ZuName;
  std::string Kosyu;
  std::string TuikaName;
  std::string SubFolder;
  std::string LayCheck;  // "T" or "F"
};

struct TLayerJyoho {
  std::string ZuName;
  std::string LayName;
};

// One result-store row as the engine reads it.
struct TErrData {
  int wMNo = 0;
  std::string wFName;
  std::string wName;
  std::string wData;
  int wKind = 0;
  int wLen = 0;
  int wFixLen = 0;
  std::string wErrStr;
  int wErr = 0;
};

// One group of identical findings.
struct TRpeatStoc {
  std::string wFName;
  std::string wName;
  std::string wData;
  int wErr = 0;
  int Cnt = 0;
};

// Result tabs whose check ran (TabDone): file structure, XML構成, XML要素内容, PDF, CAD.
enum TabDoneIndex : std::size_t {
  kTabFileStructure = 0,
  kTabXmlStructure = 1,
  kTabXmlContents = 2,
  kTabPdf = 3,
  kTabCad = 4,
};

// What the run keeps of its settings: the automatic mode and the limit of findings per
// list, which the findings-limit question may lift to "9999". What it was asked to do is
// its run's context (Engine::CurrentRun()).
struct RunInputs {
  std::string AutoMode;
  std::string ErrLimit = "9999";
};

// The medium pass in hand: the medium, its kind and number, the listing of its folders and
// the XML being checked.
struct MediumPass {
  std::string MediaRoot;       // medium root, ending with the separator
  std::string IndexFilePath;
  std::string CheckKind;       // "C" or "D"
  int MediaNo = 0;
  int MediaCount = 0;
  std::string CurXmlName;
  std::string MorvathFailure;  // why the outside scan of the medium failed ("" when it ran)
  std::vector<std::string> MorvathRefusals;  // "<file>:<why>" of each file the scan refused
  // The DOCTYPE system identifier of each management file the scan of this medium parsed
  // loading no file but its DTD, by its path upper-cased.
  std::map<std::string, std::string> scanDoctypes;
  // The folders of the medium in hand, each listed once: every lookup of a file or folder on
  // it, the folder lists, the media tree, the directory table, the counts and the reserved
  // names read it, and its root is resolved once. Held from the start of a medium pass (and
  // listed afresh for its folder structure); cleared whenever another medium may have been
  // put in.
  mutable platform::ListingCache mediumListing;
};

// The state of one check run: what it started with, the medium pass in hand, and the tables
// and counters many checks share.
struct EngineState : RunInputs, MediumPass {
  // Tables read across the checks.
  std::vector<TStrcErrTbl> StrcErrTbl;
  // The XML loop, the management-file check and the compatibility checks look up whether an
  // earlier medium had the XML.
  CheckedXmlList checkedXmls;
  // The folders, files and folder lists of every medium so far, filled by each medium pass.
  MediaTree media;

  // Run-wide state.
  // The DOCTYPE system identifier of each staged management file that was staged from the
  // scan's copy, by its path upper-cased: a later medium's file of the same bytes is judged
  // without a parse.
  std::map<std::string, std::string> ScannedDoctypes;
  std::string WorkFolder;   // TempFolder + "TMP_C_CHK" + separator (native path text)
  std::string TempFolder;   // the user's temporary folder, ending with the separator
  int ErrCount = 0;
  bool CancelFlag = false;
  std::array<bool, 5> TabDone{};
  std::string StartDate;
  std::string CimGuideText;
  std::string CorvBasisText;

  // Set by the staging repair of an R0303 construction set whose DTD is wrong.
  bool IndexCDtdWrong = false;
  // Batch: the management-file check of the medium in hand has written the specific reason
  // why the run cannot go on (the file refused, its edition unknown, its checker not called).
  bool IndexReasonWritten = false;
  // The edition of the first boring sub-XML found present and selected; none until one is.
  std::optional<shared::Edition> FirstBoringSubEdition;
};

}  // namespace varnel::engine
