/*
 * Keeps the PDF size limit and the message limit as text for the settings dialog, and moves them
 * to and from the INI file. Setters store what was typed without judging it; ApplyChanges
 * validates, reports the first problem and then saves. A message limit of "0" stands for no limit,
 * and limited_ mirrors that. The observer is told after a change.
 */
#include "mainwin/kankyo_settings.h"

#include <optional>

#include "mainwin/kankyo_ini.h"
#include "platform/hooks.h"

namespace varnel::mainwin {

namespace {

void ShowError(const std::string& text) { platform::ShowMessage(text, platform::BoxIcon::Error); }

}  // namespace

void KankyoSettings::Notify() {
  if (observer_) observer_();
}

void KankyoSettings::SetPdfSizeLimit(std::string text) {
  pdfSizeLimit_ = std::move(text);
  Notify();
}

void KankyoSettings::SetMessageLimit(std::string text) {
  messageLimit_ = std::move(text);
  Notify();
}

void KankyoSettings::SetLimited(bool limited) {
  limited_ = limited;
  // Switching the limit on leaves the text alone, so a "0" from the unlimited state stays until it
  // is edited, and ApplyChanges refuses it.
  messageLimitEnabled_ = limited;
  if (!limited) messageLimit_ = "0";
  Notify();
}

bool KankyoSettings::LoadKankyoIni(const std::filesystem::path& file) {
  if (!IsIniReadable(file)) return false;
  // A value that is no whole number would reach the engine as its limit; take the default.
  bool okSize = true;
  bool okCount = true;
  const std::string size = ReadIni(file, "PDF", "SIZE", kDefaultPdfSize, &okSize);
  const std::string count = ReadIni(file, "MAXERR", "CNT", kDefaultMaxErr, &okCount);
  // Both reads are judged before a member changes, so a failed load keeps the previous settings
  // whole.
  if (!okSize || !okCount) return false;
  pdfSizeLimit_ = NormaliseWholeNumber(size).value_or(kDefaultPdfSize);
  messageLimit_ = NormaliseWholeNumber(count).value_or(kDefaultMaxErr);
  // Works on the normalised text: a stored "000" has become "0" by now and means unlimited.
  limited_ = messageLimit_ != "0";
  messageLimitEnabled_ = limited_;
  Notify();
  return true;
}

bool KankyoSettings::SaveKankyoIni(const std::filesystem::path& file) {
  // SetMessageLimit may have stored another text while the limit was off, so the "0" is put back
  // before saving.
  if (!limited_) messageLimit_ = "0";
  std::optional<std::string> size = NormaliseWholeNumber(pdfSizeLimit_);
  std::optional<std::string> count = NormaliseWholeNumber(messageLimit_);
  if (!size || !count) {
    Notify();
    return false;
  }
  bool ok = WriteIni(file, "PDF", "SIZE", *size) &&
            WriteIni(file, "MAXERR", "CNT", *count);
  // The members take the normalised texts only once both keys are written; after a failure the
  // typed text stays, as with "0200" not yet turned into "200".
  if (ok) {
    pdfSizeLimit_ = *size;
    messageLimit_ = *count;
  }
  Notify();
  return ok;
}

bool KankyoSettings::ApplyChanges(const std::filesystem::path& file) {
  static const std::string kRange = "1～9999までの値を入力してください。";
  // Pasted text can bypass the key filter; a non-number is refused like an empty field.
  std::optional<std::string> size = NormaliseWholeNumber(pdfSizeLimit_);
  if (pdfSizeLimit_.empty() || !size) {
    ShowError(kRange);
    return false;
  }
  if (*size == "0") {
    ShowError("0MBは指定できません。");
    return false;
  }
  // With the limit off the count is not checked, because SaveKankyoIni replaces it with "0".
  if (limited_) {
    std::optional<std::string> count = NormaliseWholeNumber(messageLimit_);
    if (messageLimit_.empty() || !count) {
      ShowError(kRange);
      return false;
    }
    if (*count == "0") {
      ShowError("0件は指定できません。");
      return false;
    }
  }
  if (!SaveKankyoIni(file)) {
    ShowError("環境設定情報を保存できませんでした。");
    return false;
  }
  return true;
}

bool KankyoSettings::AcceptsKey(char32_t key) { return (key >= U'0' && key <= U'9') || key == U'\b'; }

}  // namespace varnel::mainwin
