#include "platform/splitters.h"

#include <algorithm>

namespace varnel::platform {
namespace {

bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

// A field that starts with a double quote at line[*pos]: runs to the next lone quote,
// "" standing for one quote. Without a closing quote it runs to the end of the line.
void AppendQuoted(std::string_view line, std::size_t* pos, std::string& field) {
  std::size_t i = *pos + 1;
  while (i < line.size()) {
    const std::size_t quote = line.find('"', i);
    if (quote == std::string_view::npos) {
      field.append(line.substr(i));
      i = line.size();
      break;
    }
    field.append(line.substr(i, quote - i));
    if (quote + 1 < line.size() && line[quote + 1] == '"') {
      field.push_back('"');
      i = quote + 2;
      continue;
    }
    i = quote + 1;
    break;
  }
  *pos = i;
}

std::string TakeQuoted(std::string_view line, std::size_t* pos) {
  std::string field;
  AppendQuoted(line, pos, field);
  return field;
}

}  // namespace

namespace {

// The comma-text walk: each field in its order, a plain one as the piece of the line it is,
// a quoted one unquoted.
template <typename Plain, typename Quoted>
void WalkCommaText(std::string_view line, Plain&& plain, Quoted&& quoted) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  while (i < line.size()) {
    if (line[i] == '"') {
      quoted(TakeQuoted(line, &i));
    } else {
      const std::size_t start = i;
      while (i < line.size() && !IsBlank(line[i]) && line[i] != ',') ++i;
      plain(line.substr(start, i - start));
    }
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i < line.size() && line[i] == ',') {
      if (i + 1 == line.size()) plain(std::string_view());
      ++i;
      while (i < line.size() && IsBlank(line[i])) ++i;
    }
  }
}

}  // namespace

std::vector<std::string> SplitCommaText(std::string_view line) {
  std::vector<std::string> fields;
  // One allocation for the fields: a comma in quotes only leaves a place unused.
  fields.reserve(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1);
  WalkCommaText(
      line, [&](std::string_view field) { fields.emplace_back(field); },
      [&](std::string field) { fields.push_back(std::move(field)); });
  return fields;
}

void SplitCommaTextViews(std::string_view line, std::vector<std::string_view>& fields,
                         std::vector<std::string>& copies) {
  fields.clear();
  if (line.find('"') != std::string_view::npos) {
    copies = SplitCommaText(line);
    fields.assign(copies.begin(), copies.end());
    return;
  }
  // Without quotes every field is a piece of the line.
  WalkCommaText(
      line, [&](std::string_view field) { fields.push_back(field); }, [](std::string) {});
}

std::vector<std::string> SplitQuotedCsv(std::string_view line) {
  std::vector<std::string> fields;
  if (line.empty()) return fields;
  if (line.find('"') == std::string_view::npos) {
    // Without quotes every comma ends a field: the fields are taken as they stand.
    std::vector<std::string_view> views;
    views.reserve(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1);
    SplitOnComma(line, views);
    fields.assign(views.begin(), views.end());
    return fields;
  }
  std::size_t i = 0;
  while (true) {
    std::string field;
    // A quoted part may stand anywhere in a field; text around it joins the field.
    while (i < line.size() && line[i] != ',') {
      if (line[i] == '"') {
        AppendQuoted(line, &i, field);
      } else {
        std::size_t end = i;
        while (end < line.size() && line[end] != ',' && line[end] != '"') ++end;
        field.append(line.substr(i, end - i));
        i = end;
      }
    }
    fields.push_back(std::move(field));
    if (i >= line.size()) break;
    ++i;  // the comma; a comma at the end gives an empty last field
  }
  return fields;
}

void SplitOnComma(std::string_view line, std::vector<std::string_view>& fields) {
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1) {
    fields.push_back(line.substr(start, comma - start));
  }
  fields.push_back(line.substr(start));
}

void SplitQuotedCsvViews(std::string_view line, std::vector<std::string_view>& fields,
                         std::deque<std::string>& kept) {
  fields.clear();
  if (line.empty()) return;
  if (line.find('"') == std::string_view::npos) {
    SplitOnComma(line, fields);
    return;
  }
  for (std::string& field : SplitQuotedCsv(line)) fields.push_back(kept.emplace_back(std::move(field)));
}

std::vector<std::string> SplitQuotedCsvDropEmpty(std::string_view line) {
  std::vector<std::string> fields = SplitQuotedCsv(line);
  std::erase_if(fields, [](const std::string& f) { return f.empty(); });
  return fields;
}

}  // namespace varnel::platform
