#pragma once
// The page templates: each page kind's fixed texts, frames and named fields.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "report/page_model.h"

namespace varnel::report::layouts {

// A column of a table page: heading, field prefix (row number appended), relative width.
struct Column {
  const char* heading;
  const char* field;
  int width;
  bool multiLine = false;
};

// Title, the page foot "ページ n / N" (fields Page1 and Page2) and nothing else.
Page Frame(const std::string& name, const std::string& title);
// A framed table of the columns below the title; fields are prefix + row (from 1).
void AddTable(Page& page, const std::vector<Column>& columns, int rows, int top = 80, int headHeight = 26);

Page Cover(const std::string& name, bool design);
Page Overview(const std::string& name, bool design);
Page Messages(const std::string& name, int tab);
// The management-file page; its map legend shows the location map's pictures from
// mapImages (the map's image folder), or samples in their colours where they are missing.
Page Management(const std::string& name, bool design, const std::filesystem::path& mapImages);
Page Totals(const std::string& name, bool design);
// A column of a file-presence page and how it prints its cell.
struct PresenceColumn {
  const char* heading;
  int width;
  int cut = 0;                 // CutToBytes budget; 0 for none
  bool hyphen = false;         // "-" as "－"
  bool box = false;            // a text box of several lines
  bool smallWhenLong = false;  // 6 points above 40 characters
};
struct PresenceTable {
  const char* code;
  const char* title;
  std::vector<PresenceColumn> columns;
};
// The file-presence pages of both kinds, by folder code ("C1" ... "D7").
const std::vector<PresenceTable>& PresenceTables();
const PresenceTable* FindPresence(const std::string& code);
// Field prefix of column c (from 0) of a presence page: "Cell1_", "Cell2_" ...
std::string PresenceField(std::size_t column);
Page Presence(const std::string& name, const PresenceTable& table);

// A line of the map legend: the map's picture, the text, and the colour of a sample drawn
// without it (a frame for the lines and areas, a dot for the markers).
struct LegendLine {
  const char* image;
  const char* text;
  std::uint32_t color;
  bool line;
};
const std::vector<LegendLine>& MapLegend();

// The row captions of the management page and of the file-count pages.
const std::vector<std::string>& ManagementCaptions(bool design);
const std::vector<std::string>& TotalsCaptions(bool design);

}  // namespace varnel::report::layouts
