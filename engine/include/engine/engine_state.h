#pragma once
// All state of one check run: what it started with, the medium pass in hand, the engine
// tables and the run-wide scalars. Every engine step reads and writes this object; nothing
// else carries results from one step to the next. Texts are UTF-8; paths keep the Windows form.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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
};

// One PDF finding.
struct TPDFErrTbl {
  int MNo = 0;
  std::string FName;  // the management XML listing the PDF
  std::string Name;   // the element naming it
  std::string Data;   // the PDF's file name as listed
  int ErrKind = 0;    // 1..19, 0 = no message
};

// The findings of the PDF table by listed name, brought up to date after each PDF, so the
// limit is applied without a pass over the whole, growing table.
struct PdfFindingTally {
  std::unordered_map<std::string, int> byName;  // ASCII-upper-cased Data
  std::size_t rowsCounted = 0;                   // the table's rows taken so far
  void Clear() {
    byName.clear();
    rowsCounted = 0;
  }
};

struct TXMLFiles {
  std::string XMLName;
};

struct TDTDFiles {
  std::string XMLName;
  std::string DTDName;
};

struct TBrgSitChkDtdFiles {
  bool boolExist = false;
  std::string DTDFullName;  // "BORING\" + folder + DTD file, upper-cased
  int MediaNo = 0;          // the medium whose data file names the DTD
  bool Reported = false;    // a missing DTD is told once, under that medium
};

struct TChkXMLFileStacTbl {
  std::string FName;
  int MNo = 0;
};

// One row of ErrMsg.CSV / TaisyoMsg.CSV.
struct TNewErrMsgTbl {
  std::string FName;
  std::string YoryoVer;
  int ErrCode = 0;
  std::string MsgCp932;  // the message as the table holds it, decoded when a finding shows it
};

// A message table's rows, and the first row of each file, edition and code, so that the
// text of a finding is found without a pass over the table.
struct MessageTable {
  std::vector<TNewErrMsgTbl> rows;
  std::unordered_map<std::string, std::size_t> firstOf;
};

// One folder or file found on a medium.
struct TStrcFileFolderTbl {
  std::string MNo;   // decimal
  std::string Name;  // relative, "\" replaced by "/", upper-cased
  std::string Path;  // full path, upper-cased
  int Umu = 0;       // 1 once declared by a management XML
};

// One folder named by the management file.
struct TFolChkTbl {
  std::string FName;
  std::string TagName;
  std::string FolName;
  std::string XMLName;
  std::string DTDName;
  bool FolExistFlg = false;
  bool XmlExistFlg = false;
  bool DTDExistFlg = false;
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

// FolderFileList entries (1-based as the folders are numbered).
inline constexpr std::size_t kFolderFileListCount = 20;
enum FolderListEntry : std::size_t {
  kListBoringData = 1,
  kListBoringLog = 2,
  kListBoringDra = 3,
  kListPhotoPic = 4,
  kListPhotoDra = 5,
  kListReport = 6,
  kListReportOrg = 7,
  kListOpenRep = 8,
  kListDrawing = 9,
  kListDrawingS = 10,
  kListDrawingF = 11,
  kListMeetOrg = 12,
  kListRegister = 13,
  kListPlanOrg = 14,
  kListOthrsOrg = 15,
  kListSurvey = 16,
  kListBoringPic = 17,
  kListBoringTest = 18,
  kListBoringOthrs = 19,
  kListWholeMedium = 20,
};

// Result tabs whose check ran (TabDone): file structure, XML構成, XML要素内容, PDF, CAD.
enum TabDoneIndex : std::size_t {
  kTabFileStructure = 0,
  kTabXmlStructure = 1,
  kTabXmlContents = 2,
  kTabPdf = 3,
  kTabCad = 4,
};

// What the run was started with: its mode, the batch command line (its paths made absolute
// as the job started) and the limit of findings per list, which the findings-limit question
// may lift to "9999".
struct RunInputs {
  bool BatchMode = false;
  std::string BatchIndexPattern;
  std::string BatchOutPath;
  int BatchCheckSel = 0;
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
  // The folders of the medium in hand, each listed once: the folder lists, the media tree,
  // the directory table, the counts and the reserved names read it. Held from the folder
  // structure of a medium pass on; cleared whenever another medium may have been put in.
  mutable platform::ListingCache mediumListing;
};

// The state of one check run: what it started with, the medium pass in hand, and the tables
// and counters the checks fill.
struct EngineState : RunInputs, MediumPass {
  // Engine tables.
  std::vector<TStrcErrTbl> StrcErrTbl;
  std::vector<TPDFErrTbl> PDFErrTbl;
  // Findings (ErrKind > 0) of PDFErrTbl by ASCII-upper-cased Data; cleared with the table.
  PdfFindingTally PdfFindingCounts;
  std::vector<TXMLFiles> XMLFiles;
  std::vector<TDTDFiles> DTDFiles;
  std::vector<TBrgSitChkDtdFiles> BrgSitChkDtdFiles;
  std::vector<TChkXMLFileStacTbl> ChkXMLFileStacTbl;
  MessageTable ErrMsgTbl;
  MessageTable TaisyoMsgTbl;
  std::vector<TStrcFileFolderTbl> MediaFolderTbl;
  std::vector<TStrcFileFolderTbl> MediaFileTbl;
  std::vector<TFolChkTbl> FolChkTbl;
  // Index 1..20 used; index 0 unused so the numbers read as the folders are numbered.
  std::array<std::string, kFolderFileListCount + 1> FolderFileList;

  // Run-wide state.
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
