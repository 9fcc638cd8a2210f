#include "shared/record_layouts.h"

#include <array>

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

template <std::size_t N, std::size_t M>
constexpr std::array<FieldSpec, N + M> Join(const FieldSpec (&head)[N], const FieldSpec (&tail)[M]) {
  std::array<FieldSpec, N + M> fields{};
  for (std::size_t i = 0; i < N; ++i) fields[i] = head[i];
  for (std::size_t i = 0; i < M; ++i) fields[N + i] = tail[i];
  return fields;
}

// Boring log list of the boring checkers (BedFile.BIN), one record per boring data file of
// BORING.XML; the H2012 edition ends its class field at 812, the H2810 edition at 828.
constexpr FieldSpec kBedFileHead[] = {
    {"MNo", 0, 4, Int32},          {"Idx", 4, 4, Int32},         {"FMNo", 8, 4, Int32},
    {"Data", 12, 136, Text},       {"BRNo", 148, 256, Text},     {"BrgName", 404, 256, Text},
    {"Keido_H", 660, 16, Text},    {"Keido_M", 676, 16, Text},   {"Keido_S", 692, 16, Text},
    {"Ido_H", 708, 16, Text},      {"Ido_M", 724, 16, Text},     {"Ido_S", 740, 16, Text},
    {"Sokutikei", 756, 8, Text},   {"Hyoko", 764, 16, Text},     {"SousakukoTyo", 780, 16, Text},
};
constexpr auto kBedFile = Join(kBedFileHead, {{"TyuzyozuKubun", 796, 31, Text}});
constexpr auto kBedFileH2012 = Join(kBedFileHead, {{"TyuzyozuKubun", 796, 16, Text}});

constexpr LayoutSpec kLayouts[] = {
    {"VersionKanri", VK::kSize, kVersionKanri},
    {"IdxData", ID::kSize, kIdxData},
    {"SendFileList", SF::kSize, kSendFileList},
    {"OrgFile", 276, kOrgFile},
    {"SiryoOrgFile", 532, kSiryoOrgFile},
    {"RepFile", 152, kRepFile},
    {"RepOrgFile", 284, kRepOrgFile},
    {"RepTitle", 516, kRepTitle},
    {"BedFile", 828, kBedFile},
    {"BedFileH2012", 812, kBedFileH2012},
};

}  // namespace

const FieldSpec* FindField(const LayoutSpec& layout, std::string_view name) {
  for (const FieldSpec& field : layout.fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

std::span<const LayoutSpec> KnownLayouts() { return kLayouts; }

const LayoutSpec* FindLayout(std::string_view name) {
  for (const LayoutSpec& layout : kLayouts) {
    if (layout.name == name) return &layout;
  }
  return nullptr;
}

}  // namespace varnel::shared
