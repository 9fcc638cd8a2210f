#pragma once
// The settings dialog's state (FrmKankyo): PDF size limit and message limit.
// The engine reads the two texts from here, never from the widgets.
#include <filesystem>
#include <functional>
#include <string>

namespace varnel::mainwin {

inline constexpr const char* kDefaultPdfSize = "5";
inline constexpr const char* kDefaultMaxErr = "20";
inline constexpr int kKankyoFieldMaxLength = 4;

class KankyoSettings {
 public:
  // The largest PDF size in MB without a notice (the field Edit1).
  const std::string& PdfSizeLimit() const { return pdfSizeLimit_; }
  // The limit of findings, "0" = no limit (the field Edit2).
  const std::string& MessageLimit() const { return messageLimit_; }
  bool MessageLimitEnabled() const { return messageLimitEnabled_; }
  // RadioButton2 "制限あり" ticked (RadioButton1 "制限なし" is its opposite).
  bool Limited() const { return limited_; }

  void SetPdfSizeLimit(std::string text);
  void SetMessageLimit(std::string text);
  // Click of either radio button: "制限なし" also sets the limit to "0".
  void SetLimited(bool limited);

  // Fills the fields from the file; a missing file, section or key takes its default,
  // and a value that is no whole number is taken as its default too.
  bool LoadKankyoIni(const std::filesystem::path& file);
  // Writes PDF/SIZE and MAXERR/CNT as canonical decimal text. Nothing is written
  // unless both fields hold whole numbers.
  bool SaveKankyoIni(const std::filesystem::path& file);

  // "変更": validates, shows the refusal (caption "メッセージ", error mark) and saves.
  // True when saved (the dialog then closes with OK).
  bool ApplyChanges(const std::filesystem::path& file);

  // Key filter of both fields: digits and backspace only.
  static bool AcceptsKey(char32_t key);

  // Called after any field or radio state changed (the form syncs its widgets).
  void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }

 private:
  void Notify();

  std::string pdfSizeLimit_ = kDefaultPdfSize;
  std::string messageLimit_ = kDefaultMaxErr;
  bool limited_ = true;
  bool messageLimitEnabled_ = true;
  std::function<void()> observer_;
};

}  // namespace varnel::mainwin
