#include "mainwin/app/batch_answers.h"

#include <cstdio>
#include <string>

namespace varnel::mainwin {

bool IsFindingsLimitQuestion(std::string_view text) {
  return text.starts_with("エラーが") && text.ends_with("件以上発生しました。処理を中断しますか？");
}

std::string BatchBoxText(const platform::MessageBoxRequest& request, platform::BoxResult answer) {
  if (request.buttons != platform::BoxButtons::YesNo) return request.text;
  // A question nobody answers is told with what the job did instead.
  if (IsFindingsLimitQuestion(request.text)) {
    const std::string_view text = request.text;
    return std::string(text.substr(0, text.find("処理を中断しますか？"))) +
           "一括チェックは中断せず、上限を9999件にして続けます。";
  }
  return request.text + (answer == platform::BoxResult::Yes ? "（一括チェックでは「はい」として進めます。）"
                                                            : "（一括チェックでは「いいえ」として進めます。）");
}

platform::BoxResult BatchAnswer(const platform::MessageBoxRequest& request) {
  // The job goes on past the limit of findings (the limit then stands at 9999).
  const platform::BoxResult answer =
      request.buttons == platform::BoxButtons::YesNo && IsFindingsLimitQuestion(request.text)
          ? platform::BoxResult::No
          : request.defaultResult;
  std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), BatchBoxText(request, answer).c_str());
  std::fflush(stderr);
  return answer;
}

}  // namespace varnel::mainwin
