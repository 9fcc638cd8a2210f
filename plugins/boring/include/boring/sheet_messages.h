#pragma once
// The sheet message files (StXMLErrFile.BIN, DataSheetErrFile.BIN, BedErrFile.BIN): what
// the soil-test list, data sheet and boring log checks say about a whole file, as
// ErrFileRecords appended behind what earlier calls of the run wrote. The main program
// reads them right after the call into its file-structure and XML-structure lists.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace varnel::boring {

enum class SheetMessage : int {
  Encoding = 1,   // declared encoding not Shift_JIS
  Structure = 2,  // load, DTD validation, DTD statement, test code
  NotChecked = 3, // edition unknown or another one
};

// "…は不正なファイル名のためチェックを行いません。": a name from a document that would lead
// out of its folder (a separator, a drive or "..") is reported, never followed.
std::string RefusedNameMessage(std::string_view path);

class SheetMessageFile {
 public:
  // Opens the file for appending, creating it when absent; throws when it cannot.
  explicit SheetMessageFile(const std::filesystem::path& file);
  SheetMessageFile(const SheetMessageFile&) = delete;
  SheetMessageFile& operator=(const SheetMessageFile&) = delete;

  // One record: blanks written full-width, CR and LF removed, texts cut to their fields.
  // Throws when the record cannot be written.
  void Write(int mediaNo, std::string_view filePath, SheetMessage messageClass, std::string_view message);

 private:
  std::filesystem::path file_;
  std::ofstream out_;
};

}  // namespace varnel::boring
