#include "shared/record_layouts.h"

#include "shared/records.h"
#include "shared/survey_records.h"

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

// Survey work files (SurvPathFile.BIN, SurvDataFile.BIN, SurvTekiFile.BIN, SurvSiyoFile.BIN and
// SurvKenteiFile.BIN, Surv_<K>_*File.BIN, Surv_<K>_FolderFile.BIN, SurvDocFile.BIN).
using SP = SurvPathRecord;
using SD = SurvDataRecord;
using ST = SurvTekiRecord;
using SN = SurvNameRecord;
using SU = SurvFileRecord;
using SO = SurvFolderRecord;
constexpr FieldSpec kSurvPath[] = {
    {"Element", SP::kElementOffset, SP::kElementSize, Text},
    {"Path", SP::kPathOffset, SP::kPathSize, Text},
};
constexpr FieldSpec kSurvData[] = {
    {"Kind", SD::kKindOffset, 1, Text},
    {"Value", SD::kValueOffset, 4, Int32},
};
constexpr FieldSpec kSurvTeki[] = {
    {"Guideline", ST::kGuidelineOffset, ST::kGuidelineSize, Text},
};
constexpr FieldSpec kSurvName[] = {
    {"MNo", SN::kMnoOffset, 4, Int32},
    {"Idx", SN::kIdxOffset, 4, Int32},
    {"FileName", SN::kFileNameOffset, SN::kFileNameSize, Text},
};
constexpr FieldSpec kSurvFile[] = {
    {"MNO", SU::kMnoOffset, 4, Int32},
    {"IDX", SU::kIdxOffset, 4, Int32},
    {"FOUND", SU::kFoundOffset, 4, Int32},
    {"Path", SU::kPathOffset, SU::kPathSize, Text},
};
constexpr FieldSpec kSurvFolder[] = {
    {"MNO", SO::kMnoOffset, 4, Int32},         {"Idx1", SO::kIdx1Offset, 4, Int32},
    {"Idx2", SO::kIdx2Offset, 4, Int32},       {"Idx3", SO::kIdx3Offset, 4, Int32},
    {"Folder1", SO::kFolder1Offset, SO::kFolderSize, Text},
    {"Folder2", SO::kFolder2Offset, SO::kFolderSize, Text},
    {"Folder3", SO::kFolder3Offset, SO::kFolderSize, Text},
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
    {"SurvPath", SP::kSize, kSurvPath},
    {"SurvData", SD::kSize, kSurvData},
    {"SurvTeki", ST::kSize, kSurvTeki},
    {"SurvName", SN::kSize, kSurvName},
    {"SurvFile", SU::kSize, kSurvFile},
    {"SurvFolder", SO::kSize, kSurvFolder},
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
