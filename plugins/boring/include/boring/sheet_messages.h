#pragma once
// The sheet message files (StXMLErrFile.BIN, DataSheetErrFile.BIN, BedErrFile.BIN): what
// the soil-test list, data sheet and boring log checks say about a whole file, as
// ErrFileRecords appended behind what earlier calls of the run wrote. The main program
// reads them right after the call into its file-structure and XML-structure lists.
// Every text these records carry is built here.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "shared/record_layouts.h"

namespace varnel::boring {

enum class SheetMessage : int {
  Encoding = shared::kSheetEncoding,      // declared encoding not Shift_JIS
  Structure = shared::kSheetStructure,    // load, DTD validation, DTD statement, test code
  NotChecked = shared::kSheetNotChecked,  // not checked: its name or edition
  Notice = shared::kSheetNotice,          // checked against the medium's DTD, or not for want of one
};

// "…は不正なファイル名のためチェックを行いません。": a name from a document that would lead
// out of its folder (a separator, a drive or "..") is reported, never followed.
std::string RefusedNameMessage(std::string_view path);
// The file's DTD version names no edition.
std::string UnknownEditionMessage(int mediaNo, std::string_view path);
// The file's edition is not the plug-in's.
std::string OtherEditionMessage(std::string_view path);
// No DOCTYPE or no DTD file name in it (by the bare file name).
std::string DtdStatementMessage(std::string_view path);
std::string EncodingMessage(std::string_view path);

// Data sheets. The sheet's test code is not in the test code list (by the sheet's name).
std::string WrongTestCodeMessage(std::string_view sheet);
// The sheet does not load because the DTD it names is not that of its test code.
std::string WrongFormMessage();
// The program holds no copy of the DTD of the sheet's test code; the sheet was checked
// against the DTD that lies beside it on the medium. The two notices are written without
// their mark: the class says they are notices, and the main program's list marks them.
std::string MediumDtdNotice(std::string_view path, std::string_view testCode, std::string_view dtd);
// Neither the program nor the sheet's folder holds the DTD of its test code.
std::string NoDtdNotice(std::string_view path, std::string_view testCode, std::string_view dtd);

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
