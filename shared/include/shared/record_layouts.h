#pragma once
// The records of the work files that several programs share, each defined once as a
// field table (name, offset, size, kind). The plug-ins write them and the main program,
// its views and the tools read them, all through Encode/Decode below; the dump tool
// lists the same tables.
//
// Files hold fixed-size records without a header: int32 fields little-endian, text
// fields CP932 ended by a zero byte and zero-filled (shared/work_record.h). Texts are
// UTF-8 here; a text longer than its field is cut to size-1 bytes on a character
// boundary when written, and a full field written by another program is read whole.
//
// Adding a record: declare its plain struct below (int32_t, std::string and Edition members,
// an Edition being written as its code),
// then add one entry to kRecordLayouts:
//     RecordLayoutOf<MyRecord>("MyRecord", 148,
//         Int32Field("MNO", 0, &MyRecord::mno), ...,
//         TextField("FileName", 12, 136, &MyRecord::fileName)),
// The entry is checked when it compiles: the fields must follow each other from offset
// 0 without gap or overlap and end at the record size (name an unused stretch as a
// text field), int32 fields take 4 bytes, and no two fields share a name.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "shared/edition.h"
#include "shared/work_record.h"

namespace varnel::shared {

// ---- The records ----

// VersionKanri.BIN: one record per XML of the set and its edition. The longest path of a
// set has 28 bytes; a longer one is cut on a character boundary.
struct VersionKanriRecord {
  std::int32_t mediaNo = 0;  // not read by anyone
  std::string xmlPath;       // relative to the medium root, Windows form
  Edition edition;           // its code in the file: "H2005" ... or "?"
};

// MasterIdxData.BIN / WorkIdxData.BIN: one element name and text of the management file.
struct IdxDataRecord {
  std::string name;
  std::string value;
};

// SendFileList.BIN: an XML and its DTD handed to the registration program.
struct SendFileListRecord {
  std::string xmlName;
  std::string dtdName;
};

// The document lists of the construction and design checkers: PlanOrgFile.BIN,
// MeetOrgFile.BIN, SirialPlanFile.BIN, SirialMeetFile.BIN (one listed document with the
// title of its group) ...
struct OrgFileRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;  // medium holding the document, 0 = none (or not looked up yet)
  std::string title;
  std::string fileName;
};

// ... and OthrsOrgFile.BIN, RegisterOrgFile.BIN, RegisterPrePicFile.BIN,
// RegisterPostPicFile.BIN, SirialOthrsFile.BIN, SirialRegisterFile.BIN (two descriptive
// texts and the document's sub-folder).
struct SiryoOrgFileRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string text1;
  std::string text2;
  std::string text3;  // sub-folder name
  std::string fileName;
};

// MeetCadFile.BIN (one 図面ファイル名 of MEET\MEET.XML) and MeetPicFile.BIN (one シリアル番号
// inside 関連資料, the serial number of a photo): the references the meeting records make
// into the drawing and photo lists.
struct MeetRefRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t reserved = 0;  // always 0
  std::string refName;
};

// RepFile.BIN: one 報告書ファイル名 (a PDF directly in REPORT\) with the medium and size
// on which the existence check found it.
struct RepFileRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;       // the report's number, the key of RepTitleFile.BIN
  std::int32_t found = 0;     // medium holding the file, 0 = none (or not looked up yet)
  std::int32_t fileSize = 0;  // bytes of the file on that medium
  std::string fileName;
};

// RepOrgFile.BIN: one 報告書オリジナルファイル名 (a file in REPORT\ORG\) with its report.
struct RepOrgFileRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string reportFileName;
  std::string orgFileName;
};

// RepTitleFile.BIN: title and subtitle of a report, keyed by its number.
struct RepTitleRecord {
  std::int32_t idx = 0;
  std::string title;     // 報告書名
  std::string subtitle;  // 報告書副題
};

// OpRepFile.BIN: one 公開用成果品ファイル名 (directly in OPENREP\).
struct OpRepFileRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string title;          // 公開用成果品名
  std::string subtitle;       // 公開用成果品副題
  std::int32_t fileSize = 0;  // set by the existence check
  std::string fileName;
};

// DrawingFile.BIN, DrawingSFile.BIN, DrawingFFile.BIN and the SAF and raster lists of
// the drawing folders.
struct DrawingFileRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string title;          // 図面名 (empty in the SAF and raster lists)
  std::int32_t fileSize = 0;  // low 32 bits of the found file's size, set by the existence check
  std::string path;           // below the drawing folder: sub-folder + "\" + file name, or the file name
};

// DrawSubFolderFile.BIN, DrawSSubFolderFile.BIN, DrawFSubFolderFile.BIN: one
// 追加サブフォルダ名称 of a drawing XML. Its presence tells that the XML was checked.
struct DrawSubFolderRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;  // always 0
  std::string name;
};

// PhotoFile.BIN (one per 写真ファイル名, in PHOTO\PIC), Photo1File.BIN (one per
// 参考図ファイル名, in PHOTO\DRA) and PhotoSFile.BIN (one per シリアル番号, the value in
// the file-name field, title and Japanese name empty) of PHOTO\PHOTO.XML.
struct PhotoFileRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;  // medium holding the file, 0 = none (or not looked up yet)
  std::string title;         // 写真タイトル or 参考図タイトル
  std::string japaneseName;  // 写真ファイル日本語名 or 参考図ファイル日本語名
  std::string fileName;
};

// The survey lists of SURVEY\SURVEY.XML. SurvPathFile.BIN: a folder path it declares
// (測量記録フォルダパス名 and the other two), as written, "/" separated.
struct SurvPathRecord {
  std::string element;
  std::string path;
};

// SurvDataFile.BIN: a 等級 (kind "1") or 地図情報レベル (kind "2") that is a whole number.
struct SurvDataRecord {
  std::string kind;  // one character, then zero bytes
  std::int32_t value = 0;
};

// SurvTekiFile.BIN: one 適用要領基準 value.
struct SurvTekiRecord {
  std::string guideline;
};

// SurvSiyoFile.BIN and SurvKenteiFile.BIN: a product-description (製品仕様書) or certificate file that
// SURVEY.XML names, with the medium and element index of its element.
struct SurvNameRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::string fileName;
};

// Surv_<K>_FNameFile.BIN and the schema, code-list and metadata lists of the survey
// sub-documents: a listed file's path below SURVEY, "\" separated; SurvDocFile.BIN:
// the document's file name (it lies in SURVEY\DOC).
struct SurvFileRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;  // medium holding the file, 0 = none (or not looked up yet)
  std::string path;
};

// Surv_<K>_FolderFile.BIN: the three folder names of a result group of a sub-document,
// with the element index of each (0 when the group has none).
struct SurvFolderRecord {
  std::int32_t mno = 0;
  std::int32_t idx1 = 0;
  std::int32_t idx2 = 0;
  std::int32_t idx3 = 0;
  std::string folder1;
  std::string folder2;
  std::string folder3;
  std::string reserved{};  // three int32 written 0
};

// BedFile.BIN: one per ボーリング交換用データファイル名 of BORING\BORING.XML in document order,
// with the values of its boring as remembered at that element. 828 bytes in the H2810
// edition; 812 in the H2012 edition (BedFileH2012Record), where 柱状図区分 has 16 bytes
// and the length field holds 掘進長.
struct BedFileRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;  // first medium holding the data file, 0 until the existence check
  std::string data;        // file name in BORING\DATA
  std::string brNo;        // ボーリング連番
  std::string brgName;     // ボーリング名
  std::string keidoH, keidoM, keidoS, idoH, idoM, idoS;
  std::string sokutikei;  // 測地系
  std::string hyoko;      // 孔口標高
  std::string length;     // 総削孔長 (H2012: 掘進長)
  std::string kubun;      // 柱状図区分
  std::string reserved;   // the zero byte that ends the H2810 record
};
struct BedFileH2012Record : BedFileRecord {};

// Boring2File.BIN, Boring3File.BIN, BoringCorepicFile.BIN, BoringOthrflsFile.BIN: one
// listed file name.
struct FileRefRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string data;
};

// BoringGrndtst1File.BIN, BoringGrndtst2File.BIN, BoringGrndtst4File.BIN, StXMLFile.BIN,
// StDATFile.BIN: a name GRNDTST.XML lists and, for the files of a site, its folder.
struct StXmlFileRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string data;
  std::string folderName;
};

// BoringGrndtst3File.BIN (TSaveTagDataTblGrndTst): one per test of GRNDTST.XML, with its
// site and its data sheet exchange file (Data).
struct GrndtstTestRecord {
  std::int32_t mno = 0;
  std::int32_t idx = 0;
  std::int32_t found = 0;
  std::string data;
  std::string titenName, folderName, keidoH, keidoM, keidoS, idoH, idoM, idoS, sokutikei, hyoko;
  std::string sikenCode, kikakuNo, kizyunNo, sikenName, siryoNo, siryoJyoho, upDepth, lwDepth, sDate, eDate,
      sikensya;
};

// StXMLErrFile.BIN, DataSheetErrFile.BIN, BedErrFile.BIN: what the sheet checks say about
// a whole file, by its class (the list it goes to, and whether it is a notice).
inline constexpr std::int32_t kSheetEncoding = 1;    // the declared encoding is not Shift_JIS
inline constexpr std::int32_t kSheetStructure = 2;   // the file does not load (DTD, statement, test code)
inline constexpr std::int32_t kSheetNotChecked = 3;  // the file was not checked (edition, name)
// A notice: a data sheet checked against the DTD beside it on the medium, or not checked for
// want of one. Its text is the notice without its mark, which the list's catalogue row adds.
inline constexpr std::int32_t kSheetNotice = 4;
struct ErrFileRecord {
  std::int32_t mediaNo = 0;
  std::string fileName;
  std::int32_t messageClass = 0;
  std::string message;
  std::string reserved;
};

// ---- Field tables ----

enum class FieldType { Int32, Text };

struct FieldPlace {
  std::string_view name;
  std::size_t offset;
  std::size_t size;
  FieldType type;
};

// One field bound to its member.
template <class Record>
struct Field {
  FieldPlace place;
  std::int32_t Record::*number = nullptr;
  std::string Record::*text = nullptr;
  Edition Record::*edition = nullptr;  // a text field holding an edition code
};

template <class Record>
constexpr Field<Record> Int32Field(std::string_view name, std::size_t offset, std::int32_t Record::*member) {
  return {{name, offset, 4, FieldType::Int32}, member, nullptr, nullptr};
}
template <class Record>
constexpr Field<Record> TextField(std::string_view name, std::size_t offset, std::size_t size,
                                  std::string Record::*member) {
  return {{name, offset, size, FieldType::Text}, nullptr, member, nullptr};
}
template <class Record>
constexpr Field<Record> TextField(std::string_view name, std::size_t offset, std::size_t size,
                                  Edition Record::*member) {
  return {{name, offset, size, FieldType::Text}, nullptr, nullptr, member};
}

template <class Record, std::size_t N>
struct RecordLayout {
  using RecordType = Record;
  std::string_view name;  // as the dump tool knows it: "VersionKanri", "OrgFile" ...
  std::size_t size;
  std::array<Field<Record>, N> fields;
  std::array<FieldPlace, N> places;
};

namespace detail {
// Throws (which fails the compile of the table entry) when the fields do not cover
// the record exactly.
template <class Record, std::size_t N>
constexpr void CheckCovers(const RecordLayout<Record, N>& layout) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const FieldPlace& f = layout.fields[i].place;
    if (f.offset != at) throw "a field does not start where the one before it ends";
    if (f.size == 0) throw "a field of no bytes";
    if (f.type == FieldType::Int32 && f.size != 4) throw "an int32 field takes 4 bytes";
    for (std::size_t k = 0; k < i; ++k)
      if (layout.fields[k].place.name == f.name) throw "two fields of one name";
    at += f.size;
  }
  if (at != layout.size) throw "the fields do not end at the record size";
}
}  // namespace detail

template <class Record, class... Fields>
constexpr RecordLayout<Record, sizeof...(Fields)> RecordLayoutOf(std::string_view name, std::size_t size,
                                                                 Fields... fields) {
  RecordLayout<Record, sizeof...(Fields)> layout{name, size, {fields...}, {fields.place...}};
  detail::CheckCovers(layout);
  return layout;
}

// The fields both editions of BedFile.BIN share, followed by the edition's own.
template <class R, class... Tail>
constexpr auto BedFileLayoutOf(std::string_view name, std::size_t size, Tail... tail) {
  return RecordLayoutOf<R>(name, size,
      Int32Field<R>("MNo", 0, &R::mno),
      Int32Field<R>("Idx", 4, &R::idx),
      Int32Field<R>("FMNo", 8, &R::found),
      TextField<R>("Data", 12, 136, &R::data),
      TextField<R>("BRNo", 148, 256, &R::brNo),
      TextField<R>("BrgName", 404, 256, &R::brgName),
      TextField<R>("Keido_H", 660, 16, &R::keidoH),
      TextField<R>("Keido_M", 676, 16, &R::keidoM),
      TextField<R>("Keido_S", 692, 16, &R::keidoS),
      TextField<R>("Ido_H", 708, 16, &R::idoH),
      TextField<R>("Ido_M", 724, 16, &R::idoM),
      TextField<R>("Ido_S", 740, 16, &R::idoS),
      TextField<R>("Sokutikei", 756, 8, &R::sokutikei),
      TextField<R>("Hyoko", 764, 16, &R::hyoko),
      TextField<R>("SousakukoTyo", 780, 16, &R::length),
      tail...);
}

// ---- The table: one entry per record ----

inline constexpr auto kRecordLayouts = std::make_tuple(
    RecordLayoutOf<VersionKanriRecord>("VersionKanri", 44,
        Int32Field("MediaNo", 0, &VersionKanriRecord::mediaNo),
        TextField("XmlPath", 4, 32, &VersionKanriRecord::xmlPath),
        TextField("Edition", 36, 8, &VersionKanriRecord::edition)),
    RecordLayoutOf<IdxDataRecord>("IdxData", 2048,
        TextField("Name", 0, 1024, &IdxDataRecord::name),
        TextField("Value", 1024, 1024, &IdxDataRecord::value)),
    RecordLayoutOf<SendFileListRecord>("SendFileList", 256,
        TextField("XmlName", 0, 128, &SendFileListRecord::xmlName),
        TextField("DtdName", 128, 128, &SendFileListRecord::dtdName)),
    RecordLayoutOf<OrgFileRecord>("OrgFile", 276,
        Int32Field("MNO", 0, &OrgFileRecord::mno),
        Int32Field("IDX", 4, &OrgFileRecord::idx),
        Int32Field("FOUND", 8, &OrgFileRecord::found),
        TextField("Title", 12, 128, &OrgFileRecord::title),
        TextField("FileName", 140, 136, &OrgFileRecord::fileName)),
    RecordLayoutOf<SiryoOrgFileRecord>("SiryoOrgFile", 532,
        Int32Field("MNO", 0, &SiryoOrgFileRecord::mno),
        Int32Field("IDX", 4, &SiryoOrgFileRecord::idx),
        Int32Field("FOUND", 8, &SiryoOrgFileRecord::found),
        TextField("Text1", 12, 128, &SiryoOrgFileRecord::text1),
        TextField("Text2", 140, 128, &SiryoOrgFileRecord::text2),
        TextField("Text3", 268, 128, &SiryoOrgFileRecord::text3),
        TextField("FileName", 396, 136, &SiryoOrgFileRecord::fileName)),
    RecordLayoutOf<MeetRefRecord>("MeetRef", 140,
        Int32Field("MNO", 0, &MeetRefRecord::mno),
        Int32Field("IDX", 4, &MeetRefRecord::idx),
        Int32Field("Reserved", 8, &MeetRefRecord::reserved),
        TextField("RefName", 12, 128, &MeetRefRecord::refName)),
    RecordLayoutOf<RepFileRecord>("RepFile", 152,
        Int32Field("MNO", 0, &RepFileRecord::mno),
        Int32Field("IDX", 4, &RepFileRecord::idx),
        Int32Field("FOUND", 8, &RepFileRecord::found),
        Int32Field("FileSize", 12, &RepFileRecord::fileSize),
        TextField("FileName", 16, 136, &RepFileRecord::fileName)),
    RecordLayoutOf<RepOrgFileRecord>("RepOrgFile", 284,
        Int32Field("MNO", 0, &RepOrgFileRecord::mno),
        Int32Field("IDX", 4, &RepOrgFileRecord::idx),
        Int32Field("FOUND", 8, &RepOrgFileRecord::found),
        TextField("RepFileName", 12, 136, &RepOrgFileRecord::reportFileName),
        TextField("OrgFileName", 148, 136, &RepOrgFileRecord::orgFileName)),
    RecordLayoutOf<RepTitleRecord>("RepTitle", 516,
        Int32Field("IDX", 0, &RepTitleRecord::idx),
        TextField("Title", 4, 256, &RepTitleRecord::title),
        TextField("Subtitle", 260, 256, &RepTitleRecord::subtitle)),
    RecordLayoutOf<OpRepFileRecord>("OpRepFile", 664,
        Int32Field("MNO", 0, &OpRepFileRecord::mno),
        Int32Field("IDX", 4, &OpRepFileRecord::idx),
        Int32Field("FOUND", 8, &OpRepFileRecord::found),
        TextField("Title", 12, 256, &OpRepFileRecord::title),
        TextField("Subtitle", 268, 256, &OpRepFileRecord::subtitle),
        Int32Field("FileSize", 524, &OpRepFileRecord::fileSize),
        TextField("FileName", 528, 136, &OpRepFileRecord::fileName)),
    RecordLayoutOf<DrawingFileRecord>("DrawingFile", 280,
        Int32Field("MNO", 0, &DrawingFileRecord::mno),
        Int32Field("IDX", 4, &DrawingFileRecord::idx),
        Int32Field("FOUND", 8, &DrawingFileRecord::found),
        TextField("Title", 12, 128, &DrawingFileRecord::title),
        Int32Field("FileSize", 140, &DrawingFileRecord::fileSize),
        TextField("Path", 144, 136, &DrawingFileRecord::path)),
    RecordLayoutOf<DrawSubFolderRecord>("DrawSubFolder", 148,
        Int32Field("MNO", 0, &DrawSubFolderRecord::mno),
        Int32Field("IDX", 4, &DrawSubFolderRecord::idx),
        Int32Field("FOUND", 8, &DrawSubFolderRecord::found),
        TextField("Name", 12, 136, &DrawSubFolderRecord::name)),
    RecordLayoutOf<PhotoFileRecord>("PhotoFile", 660,
        Int32Field("MNO", 0, &PhotoFileRecord::mno),
        Int32Field("IDX", 4, &PhotoFileRecord::idx),
        Int32Field("FOUND", 8, &PhotoFileRecord::found),
        TextField("Title", 12, 256, &PhotoFileRecord::title),
        TextField("JapaneseName", 268, 256, &PhotoFileRecord::japaneseName),
        TextField("FileName", 524, 136, &PhotoFileRecord::fileName)),
    RecordLayoutOf<SurvPathRecord>("SurvPath", 256,
        TextField("Element", 0, 128, &SurvPathRecord::element),
        TextField("Path", 128, 128, &SurvPathRecord::path)),
    RecordLayoutOf<SurvDataRecord>("SurvData", 8,
        TextField("Kind", 0, 4, &SurvDataRecord::kind),
        Int32Field("Value", 4, &SurvDataRecord::value)),
    RecordLayoutOf<SurvTekiRecord>("SurvTeki", 128,
        TextField("Guideline", 0, 128, &SurvTekiRecord::guideline)),
    RecordLayoutOf<SurvNameRecord>("SurvName", 136,
        Int32Field("MNo", 0, &SurvNameRecord::mno),
        Int32Field("Idx", 4, &SurvNameRecord::idx),
        TextField("FileName", 8, 128, &SurvNameRecord::fileName)),
    RecordLayoutOf<SurvFileRecord>("SurvFile", 76,
        Int32Field("MNO", 0, &SurvFileRecord::mno),
        Int32Field("IDX", 4, &SurvFileRecord::idx),
        Int32Field("FOUND", 8, &SurvFileRecord::found),
        TextField("Path", 12, 64, &SurvFileRecord::path)),
    RecordLayoutOf<SurvFolderRecord>("SurvFolder", 220,
        Int32Field("MNO", 0, &SurvFolderRecord::mno),
        Int32Field("Idx1", 4, &SurvFolderRecord::idx1),
        Int32Field("Idx2", 8, &SurvFolderRecord::idx2),
        Int32Field("Idx3", 12, &SurvFolderRecord::idx3),
        TextField("Folder1", 16, 64, &SurvFolderRecord::folder1),
        TextField("Folder2", 80, 64, &SurvFolderRecord::folder2),
        TextField("Folder3", 144, 64, &SurvFolderRecord::folder3),
        TextField("Reserved", 208, 12, &SurvFolderRecord::reserved)),
    BedFileLayoutOf<BedFileRecord>("BedFile", 828,
        TextField<BedFileRecord>("TyuzyozuKubun", 796, 31, &BedFileRecord::kubun),
        TextField<BedFileRecord>("Reserved", 827, 1, &BedFileRecord::reserved)),
    BedFileLayoutOf<BedFileH2012Record>("BedFileH2012", 812,
        TextField<BedFileH2012Record>("TyuzyozuKubun", 796, 16, &BedFileH2012Record::kubun)),
    RecordLayoutOf<FileRefRecord>("FileRef", 148,
        Int32Field("MNO", 0, &FileRefRecord::mno),
        Int32Field("IDX", 4, &FileRefRecord::idx),
        Int32Field("FOUND", 8, &FileRefRecord::found),
        TextField("Data", 12, 136, &FileRefRecord::data)),
    RecordLayoutOf<StXmlFileRecord>("StXmlFile", 284,
        Int32Field("MNO", 0, &StXmlFileRecord::mno),
        Int32Field("IDX", 4, &StXmlFileRecord::idx),
        Int32Field("FOUND", 8, &StXmlFileRecord::found),
        TextField("Data", 12, 136, &StXmlFileRecord::data),
        TextField("FolderName", 148, 136, &StXmlFileRecord::folderName)),
    RecordLayoutOf<GrndtstTestRecord>("BoringGrndtst3File", 1836,
        Int32Field("MNO", 0, &GrndtstTestRecord::mno),
        Int32Field("IDX", 4, &GrndtstTestRecord::idx),
        Int32Field("FOUND", 8, &GrndtstTestRecord::found),
        TextField("Data", 12, 136, &GrndtstTestRecord::data),
        TextField("TitenName", 148, 256, &GrndtstTestRecord::titenName),
        TextField("FolderName", 404, 16, &GrndtstTestRecord::folderName),
        TextField("Keido_H", 420, 8, &GrndtstTestRecord::keidoH),
        TextField("Keido_M", 428, 8, &GrndtstTestRecord::keidoM),
        TextField("Keido_S", 436, 16, &GrndtstTestRecord::keidoS),
        TextField("Ido_H", 452, 8, &GrndtstTestRecord::idoH),
        TextField("Ido_M", 460, 8, &GrndtstTestRecord::idoM),
        TextField("Ido_S", 468, 16, &GrndtstTestRecord::idoS),
        TextField("Sokutikei", 484, 8, &GrndtstTestRecord::sokutikei),
        TextField("Hyoko", 492, 16, &GrndtstTestRecord::hyoko),
        TextField("SikenCode", 508, 16, &GrndtstTestRecord::sikenCode),
        TextField("KikakuNo", 524, 32, &GrndtstTestRecord::kikakuNo),
        TextField("KizyunNo", 556, 32, &GrndtstTestRecord::kizyunNo),
        TextField("SikenName", 588, 512, &GrndtstTestRecord::sikenName),
        TextField("SiryoNo", 1100, 128, &GrndtstTestRecord::siryoNo),
        TextField("SiryoJyoho", 1228, 32, &GrndtstTestRecord::siryoJyoho),
        TextField("UpDepth", 1260, 16, &GrndtstTestRecord::upDepth),
        TextField("LwDepth", 1276, 16, &GrndtstTestRecord::lwDepth),
        TextField("SDate", 1292, 16, &GrndtstTestRecord::sDate),
        TextField("EDate", 1308, 16, &GrndtstTestRecord::eDate),
        TextField("Sikensya", 1324, 512, &GrndtstTestRecord::sikensya)),
    RecordLayoutOf<ErrFileRecord>("ErrFile", 1100,
        Int32Field("MediaNo", 0, &ErrFileRecord::mediaNo),
        TextField("FileName", 4, 64, &ErrFileRecord::fileName),
        Int32Field("MessageClass", 68, &ErrFileRecord::messageClass),
        TextField("Message", 72, 1025, &ErrFileRecord::message),
        TextField("Reserved", 1097, 3, &ErrFileRecord::reserved)));

// ---- Using the table ----

namespace detail {
template <class Record, std::size_t I = 0>
constexpr std::size_t LayoutIndex() {
  using Table = std::remove_cv_t<decltype(kRecordLayouts)>;
  if constexpr (I == std::tuple_size_v<Table>) {
    return I;
  } else if constexpr (std::is_same_v<typename std::tuple_element_t<I, Table>::RecordType, Record>) {
    return I;
  } else {
    return LayoutIndex<Record, I + 1>();
  }
}
}  // namespace detail

// A record type with an entry in kRecordLayouts.
template <class Record>
concept WorkRecord = detail::LayoutIndex<Record>() < std::tuple_size_v<std::remove_cv_t<decltype(kRecordLayouts)>>;

template <WorkRecord Record>
constexpr const auto& LayoutOf() {
  return std::get<detail::LayoutIndex<Record>()>(kRecordLayouts);
}
template <WorkRecord Record>
inline constexpr std::size_t kRecordSize = LayoutOf<Record>().size;

// The field of a member, for readers that look at one field of the raw bytes.
template <WorkRecord Record, class Member>
constexpr FieldPlace FieldOf(Member Record::*member) {
  for (const auto& f : LayoutOf<Record>().fields) {
    if constexpr (std::is_same_v<Member, std::int32_t>) {
      if (f.number == member) return f.place;
    } else if constexpr (std::is_same_v<Member, Edition>) {
      if (f.edition == member) return f.place;
    } else {
      if (f.text == member) return f.place;
    }
  }
  throw "the member has no field";
}

template <WorkRecord Record>
std::vector<std::uint8_t> Encode(const Record& r) {
  const auto& layout = LayoutOf<Record>();
  std::vector<std::uint8_t> bytes(layout.size, 0);
  for (const auto& f : layout.fields) {
    if (f.number) {
      PutInt32(bytes, f.place.offset, r.*f.number);
    } else if (f.edition) {
      PutText(bytes, f.place.offset, f.place.size, (r.*f.edition).Code());
    } else {
      PutText(bytes, f.place.offset, f.place.size, r.*f.text);
    }
  }
  return bytes;
}

// A record shorter than the layout reads as if zero-padded.
template <WorkRecord Record>
void Decode(std::span<const std::uint8_t> bytes, Record& r) {
  const auto& layout = LayoutOf<Record>();
  std::vector<std::uint8_t> padded;
  std::span<const std::uint8_t> full = bytes;
  if (bytes.size() < layout.size) {
    padded = PaddedRecord(bytes, layout.size);
    full = padded;
  }
  for (const auto& f : layout.fields) {
    if (f.number) {
      r.*f.number = GetInt32(full, f.place.offset);
    } else if (f.edition) {
      r.*f.edition = Edition::Parse(GetText(full, f.place.offset, f.place.size));
    } else {
      r.*f.text = GetText(full, f.place.offset, f.place.size);
    }
  }
}

// One field of a record's raw bytes.
template <WorkRecord Record>
std::string GetField(std::span<const std::uint8_t> bytes, std::string Record::*member) {
  const FieldPlace f = FieldOf(member);
  return GetText(bytes, f.offset, f.size);
}
template <WorkRecord Record>
std::int32_t GetField(std::span<const std::uint8_t> bytes, std::int32_t Record::*member) {
  return GetInt32(bytes, FieldOf(member).offset);
}
template <WorkRecord Record>
void PutField(std::span<std::uint8_t> bytes, std::int32_t Record::*member, std::int32_t value) {
  PutInt32(bytes, FieldOf(member).offset, value);
}

// The document lists begin with MNO, IDX and FOUND, which the existence frame reads and
// rewrites in place.
inline constexpr std::size_t kListMnoOffset = 0;
inline constexpr std::size_t kListIdxOffset = 4;
inline constexpr std::size_t kListFoundOffset = 8;
template <WorkRecord Record>
constexpr bool HasListHead() {
  const auto& f = LayoutOf<Record>().fields;
  return f.size() >= 3 && f[0].place.name == "MNO" && f[0].place.offset == kListMnoOffset && f[1].place.name == "IDX" &&
         f[1].place.offset == kListIdxOffset && f[2].place.name == "FOUND" && f[2].place.offset == kListFoundOffset;
}

// Every whole record of a work file; nullopt when the file cannot be read.
template <WorkRecord Record>
std::optional<std::vector<Record>> ReadRecordFile(const std::filesystem::path& file) {
  std::vector<Record> records;
  const bool read = VisitRecords(
      file, kRecordSize<Record>, [&](std::span<const std::uint8_t> bytes) { Decode(bytes, records.emplace_back()); },
      [&](std::size_t count) { records.reserve(count); });
  if (!read) return std::nullopt;
  return records;
}

// Writes the records (the file is created anew); false on an I/O failure.
template <WorkRecord Record>
bool WriteRecordFile(const std::filesystem::path& file, const std::vector<Record>& records) {
  RecordFileWriter writer(file, kRecordSize<Record>);
  if (!writer.ok()) return false;
  for (const Record& r : records) {
    if (!writer.Write(Encode(r))) return false;
  }
  writer.Close();
  return writer.ok();
}

// The tables without their members, for tools that show any work file field by field.
struct LayoutFields {
  std::string_view name;
  std::size_t recordSize;
  std::span<const FieldPlace> fields;
};
std::span<const LayoutFields> KnownLayouts();
const LayoutFields* FindLayout(std::string_view name);  // exact name; null when unknown

}  // namespace varnel::shared
