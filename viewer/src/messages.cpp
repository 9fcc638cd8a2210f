/*
 * Puts together texts for the user and, for the three dialog functions, passes them through Show
 * to the platform's message box, differing in caption and icon alone.
 */
#include "viewer/messages.h"

#include "platform/hooks.h"

namespace varnel::viewer {
namespace {

void Show(const std::string& text, const char* caption, platform::BoxIcon icon) {
  platform::MessageBoxRequest request;
  request.text = text;
  request.caption = caption;
  request.icon = icon;
  platform::ShowMessageBox(request);
}

}  // namespace

void PlainMessage(const std::string& text) { Show(text, kAppTitle, platform::BoxIcon::None); }
void ErrorDialog(const std::string& text) { Show(text, "エラー", platform::BoxIcon::Error); }
void ErrorBox(const std::string& text) { Show(text, "メッセージ", platform::BoxIcon::Error); }

// The text must not be null, as a std::string is built from it.
std::string WithPath(const char* text, const std::string& path) { return std::string(text) + "\n\r" + path; }

std::string CannotOpenFile(const std::string& path) { return "ファイル「" + path + "」を開けません。"; }

}  // namespace varnel::viewer
