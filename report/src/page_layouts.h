#pragma once
// The page templates: each page kind's fixed texts, frames and named fields.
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
Page Management(const std::string& name, bool design);
Page Totals(const std::string& name, bool design);
// Presence page of a folder code; its columns come from PresenceColumns.
Page Presence(const std::string& name, const std::string& title, const std::vector<Column>& columns);

// The row captions of the management page and of the file-count pages.
const std::vector<std::string>& ManagementCaptions(bool design);
const std::vector<std::string>& TotalsCaptions(bool design);

}  // namespace varnel::report::layouts
