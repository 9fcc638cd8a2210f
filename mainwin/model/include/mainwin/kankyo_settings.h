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
  // Edit1: largest PDF size in MB without a notice.
  const std::string& Edit1() const { return edit1_; }
  // Edit2: message limit, "0" = no limit.
  const std::string& Edit2() const { return edit2_; }
  bool Edit2Enabled() const { return edit2Enabled_; }
  // RadioButton2 "制限あり" ticked (RadioButton1 "制限なし" is its opposite).
  bool Limited() const { return limited_; }

  void SetEdit1(std::string text);
  void SetEdit2(std::string text);
  // Click of either radio button: "制限なし" also sets Edit2 to "0".
  void SetLimited(bool limited);

  // Fills the fields from the file; a missing file, section or key takes its default,
  // and a value that is no whole number is taken as its default too.
  bool LoadKankyoIni(const std::filesystem::path& file);
  // Writes PDF/SIZE and MAXERR/CNT as canonical decimal text. Nothing is written
  // unless both fields hold whole numbers.
  bool SaveKankyoIni(const std::filesystem::path& file);

  // "変更": validates, shows the refusal (caption "メッセージ", error mark) and saves.
  // True when saved (the dialog then closes with OK).
  bool ChangeClicked(const std::filesystem::path& file);

  // Key filter of both fields: digits and backspace only.
  static bool AcceptsKey(char32_t key);

  // Called after any field or radio state changed (the form syncs its widgets).
  void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }

 private:
  void Notify();

  std::string edit1_ = kDefaultPdfSize;
  std::string edit2_ = kDefaultMaxErr;
  bool limited_ = true;
  bool edit2Enabled_ = true;
  std::function<void()> observer_;
};

}  // namespace varnel::mainwin
