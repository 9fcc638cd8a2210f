#pragma once
// The CSV report as a CSV reader of the Excel dialect reads it: records of comma-separated
// fields ended by CR LF, a field in double quotes holding commas, line breaks and doubled
// quotes. The tests read the findings of a run through it, as a user's spreadsheet would.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::report::testing {

using CsvRecord = std::vector<std::string>;

inline std::vector<CsvRecord> CsvRecords(std::string_view text) {
  std::vector<CsvRecord> records;
  CsvRecord record(1);
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        record.back() += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        record.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      record.emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      records.push_back(std::move(record));
      record.assign(1, std::string());
      ++i;
    } else {
      record.back() += c;
    }
  }
  if (record.size() > 1 || !record.front().empty()) records.push_back(std::move(record));
  return records;
}

// One finding row of a result section: the section's title without its brackets, and the
// row's cells after its number.
struct FindingRecord {
  std::string section;
  CsvRecord cells;
};

// The finding rows of the sections whose titles are given (without brackets), in order.
inline std::vector<FindingRecord> FindingRecords(std::string_view report, const std::vector<std::string>& sections) {
  std::vector<FindingRecord> findings;
  std::string section;
  for (const CsvRecord& record : CsvRecords(report)) {
    const std::string& first = record.front();
    if (record.size() == 1 && first.size() > 2 && first.front() == '[' && first.back() == ']') {
      section = first.substr(1, first.size() - 2);
      if (std::find(sections.begin(), sections.end(), section) == sections.end()) section.clear();
      continue;
    }
    if (section.empty() || (record.size() == 1 && first.empty())) {
      section.clear();
      continue;
    }
    if (first == "番号") continue;
    findings.push_back({section, CsvRecord(record.begin() + 1, record.end())});
  }
  return findings;
}

}  // namespace varnel::report::testing
