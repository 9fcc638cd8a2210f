// The findings of the document checks counted against the run's limit.

#include "engine/document_check_runs.h"
#include "engine/engine.h"
#include "engine/outside_scan.h"
#include "platform/hooks.h"
#include "platform/int_text.h"

namespace varnel::engine {
namespace {


}  // namespace

void CountFindingsAgainstLimit(Engine& engine, int n) {
  EngineState& st = engine.state;
  st.ErrCount += n;
  const int limit = platform::ParseInt(st.ErrLimit).value_or(0);
  if (limit <= 0 || st.ErrCount < limit) return;
  if (st.ErrLimit != "9999") {
    // Either answer lifts the limit to 9999; the question is asked once. An unattended
    // run cannot be answered and goes on.
    if (!engine.IsBatch()) {
      platform::MessageBoxRequest box;
      box.text = "エラーが" + st.ErrLimit + "件以上発生しました。処理を中断しますか？";
      box.caption = "メッセージ";
      box.icon = platform::BoxIcon::Warning;
      box.buttons = platform::BoxButtons::YesNo;
      box.defaultResult = platform::BoxResult::No;
      if (platform::ShowMessageBox(box) == platform::BoxResult::Yes) st.CancelFlag = true;
    }
    st.ErrLimit = "9999";
    return;
  }
  StopAtHardLimit(engine);
}

}  // namespace varnel::engine
