#pragma once
// The work-file layouts as data, for tools that show any of them field by field.
// A new layout is one entry of the table in record_layouts.cpp.
#include <cstddef>
#include <span>
#include <string_view>

namespace varnel::shared {

enum class FieldType { Int32, Text };

struct FieldSpec {
  std::string_view name;
  std::size_t offset;
  std::size_t size;
  FieldType type;
};

struct LayoutSpec {
  std::string_view name;   // "VersionKanri", "IdxData", "SendFileList" ...
  std::size_t recordSize;
  std::span<const FieldSpec> fields;
};

std::span<const LayoutSpec> KnownLayouts();
const LayoutSpec* FindLayout(std::string_view name);  // exact name; null when unknown
const FieldSpec* FindField(const LayoutSpec& layout, std::string_view name);  // null when absent

}  // namespace varnel::shared
