#pragma once
// How a batch run answers the message boxes nobody can see: the text goes to stderr and
// the box takes its default answer, except for questions whose default would stop an
// unattended job that should go on.
#include <string>
#include <string_view>

#include "platform/hooks.h"

namespace varnel::mainwin {

// "エラーが<n>件以上発生しました。処理を中断しますか？": the limit of findings was reached.
bool IsFindingsLimitQuestion(std::string_view text);

// The line a batch run writes for a box: its text, and for a question what the job did
// instead of waiting for an answer ("…一括チェックは中断せず、上限を9999件にして続けます。").
std::string BatchBoxText(const platform::MessageBoxRequest& request, platform::BoxResult answer);

// The answer of the batch mode's message-box hook (writes the box to stderr).
platform::BoxResult BatchAnswer(const platform::MessageBoxRequest& request);

}  // namespace varnel::mainwin
