/*
 * Builds the message texts for data sheets and test lists, and appends them as encoded records to
 * a binary message file. The text functions only join strings; SheetMessageFile does the writing.
 * A failure to open or write is thrown as a runtime_error that names the file, so a lost message
 * does not pass unnoticed.
 */
#include "boring/sheet_messages.h"

#include <stdexcept>

#include "platform/text_parts.h"
#include "runtime/parse_frame.h"
#include "shared/boring_records.h"

namespace varnel::boring {
namespace {

std::string WriteFailure(const std::filesystem::path& file) {
  return "作業ファイル" + file.filename().string() + "に書き込めません。";
}

}  // namespace

std::string RefusedNameMessage(std::string_view path) {
  return std::string(path) + "はファイル名にフォルダの区切り、ドライブ名または「..」が含まれているためチェックを行いません。";
}

std::string UnknownEditionMessage(int mediaNo, std::string_view path) {
  return std::to_string(mediaNo) + "枚目の" + std::string(path) + "はバージョンが不明です。";
}

std::string OtherEditionMessage(std::string_view path) {
  return std::string(path) + "はBORING\\BORING.XMLのバージョンと異なっているためチェックを行いません。";
}

// Shows only the file name part, unlike the neighbouring texts, which carry the path as given.
std::string DtdStatementMessage(std::string_view path) {
  return platform::FileNamePart(path) + std::string(runtime::kDtdMessage);
}

std::string EncodingMessage(std::string_view path) { return std::string(path) + std::string(runtime::kEncodingMessage); }

std::string WrongTestCodeMessage(std::string_view sheet) {
  return std::string(sheet) + "はGRNDTST.XMLの試験コードに誤りがあるためチェックを行いません。";
}

std::string WrongFormMessage() { return "試験コードに該当する様式で記入されていません。"; }

std::string MediumDtdNotice(std::string_view path, std::string_view testCode, std::string_view dtd) {
  return std::string(path) + "は、試験コード" + std::string(testCode) + "のDTD（" + std::string(dtd) +
         "）がプログラムに登録されていないため、データシートと同じフォルダのDTDでチェックしています。";
}

std::string NoDtdNotice(std::string_view path, std::string_view testCode, std::string_view dtd) {
  return std::string(path) + "は、試験コード" + std::string(testCode) + "のDTD（" + std::string(dtd) +
         "）がプログラムにもデータシートと同じフォルダにもないためチェックを行いません。";
}

// Append mode keeps messages already in the file, and binary mode keeps the record bytes from
// being translated. The path is stored so that a later write failure can name the file.
SheetMessageFile::SheetMessageFile(const std::filesystem::path& file)
    : file_(file), out_(file, std::ios::binary | std::ios::app) {
  if (!out_) throw std::runtime_error(WriteFailure(file));
}

// Appends one record per call. Line breaks are taken out of the message only; filePath is stored
// as given.
void SheetMessageFile::Write(int mediaNo, std::string_view filePath, SheetMessage messageClass, std::string_view message) {
  // One line; its blanks stay as they are (a parser's reason quotes content models with them).
  std::string text = platform::ReplaceAll(platform::ReplaceAll(std::string(message), "\r", ""), "\n", "");
  shared::ErrFileRecord r;
  r.mediaNo = mediaNo;
  r.fileName = std::string(filePath);
  r.messageClass = static_cast<int>(messageClass);
  r.message = std::move(text);
  const auto bytes = shared::Encode(r);
  out_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing brings a buffered write error to light for the test below; otherwise it could surface
  // only when the stream is destroyed, where nothing reports it.
  out_.flush();
  if (!out_) throw std::runtime_error(WriteFailure(file_));
}

}  // namespace varnel::boring
