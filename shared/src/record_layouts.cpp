#include "shared/record_layouts.h"

#include "shared/boring_records.h"
#include "shared/records.h"

namespace varnel::shared {
namespace {

using enum FieldType;
using VK = VersionKanriRecord;
using ID = IdxDataRecord;
using SF = SendFileListRecord;

constexpr FieldSpec kVersionKanri[] = {
    {"MediaNo", VK::kMediaNoOffset, 4, Int32},
    {"XmlPath", VK::kXmlPathOffset, VK::kXmlPathSize, Text},
    {"Edition", VK::kEditionOffset, VK::kEditionSize, Text},
};
constexpr FieldSpec kIdxData[] = {
    {"Name", ID::kNameOffset, ID::kNameSize, Text},
    {"Value", ID::kValueOffset, ID::kValueSize, Text},
};
constexpr FieldSpec kSendFileList[] = {
    {"XmlName", SF::kXmlNameOffset, SF::kXmlNameSize, Text},
    {"DtdName", SF::kDtdNameOffset, SF::kDtdNameSize, Text},
};

// Document work files of the construction and design checkers (PlanOrgFile.BIN ...).
constexpr FieldSpec kOrgFile[] = {
    {"MNO", 0, 4, Int32}, {"IDX", 4, 4, Int32}, {"FOUND", 8, 4, Int32},
    {"Title", 12, 128, Text}, {"FileName", 140, 136, Text},
};
constexpr FieldSpec kSiryoOrgFile[] = {
    {"MNO", 0, 4, Int32},       {"IDX", 4, 4, Int32},       {"FOUND", 8, 4, Int32},
    {"Text1", 12, 128, Text},   {"Text2", 140, 128, Text},  {"Text3", 268, 128, Text},
    {"FileName", 396, 136, Text},
};

// Report work files of the design checkers (RepFile.BIN, RepOrgFile.BIN, RepTitleFile.BIN).
constexpr FieldSpec kRepFile[] = {
    {"MNO", 0, 4, Int32}, {"IDX", 4, 4, Int32}, {"FOUND", 8, 4, Int32},
    {"FileSize", 12, 4, Int32}, {"FileName", 16, 136, Text},
};
constexpr FieldSpec kRepOrgFile[] = {
    {"MNO", 0, 4, Int32}, {"IDX", 4, 4, Int32}, {"FOUND", 8, 4, Int32},
    {"RepFileName", 12, 136, Text}, {"OrgFileName", 148, 136, Text},
};
constexpr FieldSpec kRepTitle[] = {
    {"IDX", 0, 4, Int32}, {"Title", 4, 256, Text}, {"Subtitle", 260, 256, Text},
};

// Work files of the boring checkers.
using BF = BedFileRecord;
using GT = GrndtstTestRecord;
using EF = ErrFileRecord;
#define BORING_HEAD {"MNo", 0, 4, Int32}, {"Idx", 4, 4, Int32}, {"FMNo", 8, 4, Int32}, {"Data", 12, 136, Text}
#define BED_FIELDS                                                                                          \
  BORING_HEAD, {"BRNo", BF::kBrNoOffset, BF::kBrNoSize, Text}, {"BrgName", BF::kBrgNameOffset, BF::kBrgNameSize, Text}, \
      {"Keido_H", BF::kKeidoHOffset, 16, Text}, {"Keido_M", BF::kKeidoMOffset, 16, Text},                      \
      {"Keido_S", BF::kKeidoSOffset, 16, Text}, {"Ido_H", BF::kIdoHOffset, 16, Text},                          \
      {"Ido_M", BF::kIdoMOffset, 16, Text}, {"Ido_S", BF::kIdoSOffset, 16, Text},                              \
      {"Sokutikei", BF::kSokutikeiOffset, BF::kSokutikeiSize, Text}, {"Hyoko", BF::kHyokoOffset, BF::kHyokoSize, Text}, \
      {"SousakukoTyo", BF::kLengthOffset, BF::kLengthSize, Text}
constexpr FieldSpec kBedFile[] = {BED_FIELDS, {"TyuzyozuKubun", BF::kKubunOffset, 31, Text}};
constexpr FieldSpec kBedFileH2012[] = {BED_FIELDS, {"TyuzyozuKubun", BF::kKubunOffset, 16, Text}};
constexpr FieldSpec kFileRef[] = {BORING_HEAD};
constexpr FieldSpec kStXmlFile[] = {BORING_HEAD, {"FolderName", 148, 136, Text}};
#define GT_TEXT(name, field) {name, GT::field.offset, GT::field.size, Text}
constexpr FieldSpec kGrndtstTest[] = {
    BORING_HEAD,
    GT_TEXT("TitenName", kTitenName), GT_TEXT("FolderName", kFolderName), GT_TEXT("Keido_H", kKeidoH),
    GT_TEXT("Keido_M", kKeidoM), GT_TEXT("Keido_S", kKeidoS), GT_TEXT("Ido_H", kIdoH), GT_TEXT("Ido_M", kIdoM),
    GT_TEXT("Ido_S", kIdoS), GT_TEXT("Sokutikei", kSokutikei), GT_TEXT("Hyoko", kHyoko),
    GT_TEXT("SikenCode", kSikenCode), GT_TEXT("KikakuNo", kKikakuNo), GT_TEXT("KizyunNo", kKizyunNo),
    GT_TEXT("SikenName", kSikenName), GT_TEXT("SiryoNo", kSiryoNo), GT_TEXT("SiryoJyoho", kSiryoJyoho),
    GT_TEXT("UpDepth", kUpDepth), GT_TEXT("LwDepth", kLwDepth), GT_TEXT("SDate", kSDate), GT_TEXT("EDate", kEDate),
    GT_TEXT("Sikensya", kSikensya),
};
#undef GT_TEXT
#undef BED_FIELDS
#undef BORING_HEAD
constexpr FieldSpec kErrFile[] = {
    {"MediaNo", EF::kMediaNoOffset, 4, Int32},
    {"FileName", EF::kFileNameOffset, EF::kFileNameSize, Text},
    {"MessageClass", EF::kClassOffset, 4, Int32},
    {"Message", EF::kMessageOffset, EF::kMessageSize, Text},
};

constexpr LayoutSpec kLayouts[] = {
    {"VersionKanri", VK::kSize, kVersionKanri},
    {"IdxData", ID::kSize, kIdxData},
    {"SendFileList", SF::kSize, kSendFileList},
    {"OrgFile", 276, kOrgFile},
    {"SiryoOrgFile", 532, kSiryoOrgFile},
    {"RepFile", 152, kRepFile},
    {"RepOrgFile", 284, kRepOrgFile},
    {"RepTitle", 516, kRepTitle},
    {"BedFile", BF::kSizeH2810, kBedFile},
    {"BedFileH2012", BF::kSizeH2012, kBedFileH2012},
    {"FileRef", 148, kFileRef},
    {"StXmlFile", 284, kStXmlFile},
    {"BoringGrndtst3File", GT::kSize, kGrndtstTest},
    {"ErrFile", EF::kSize, kErrFile},
};

}  // namespace

std::span<const LayoutSpec> KnownLayouts() { return kLayouts; }

const LayoutSpec* FindLayout(std::string_view name) {
  for (const LayoutSpec& layout : kLayouts) {
    if (layout.name == name) return &layout;
  }
  return nullptr;
}

}  // namespace varnel::shared
