#include "mainwin/app/batch_answers.h"

#include <cstdio>

namespace varnel::mainwin {

bool IsFindingsLimitQuestion(std::string_view text) {
  return text.starts_with("エラーが") && text.ends_with("件以上発生しました。処理を中断しますか？");
}

platform::BoxResult BatchAnswer(const platform::MessageBoxRequest& request) {
  std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
  std::fflush(stderr);
  // The job goes on past the limit of findings (the limit then stands at 9999).
  if (request.buttons == platform::BoxButtons::YesNo && IsFindingsLimitQuestion(request.text)) {
    return platform::BoxResult::No;
  }
  return request.defaultResult;
}

}  // namespace varnel::mainwin
