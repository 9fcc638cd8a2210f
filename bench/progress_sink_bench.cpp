// The progress path as a run drives it: a plug-in's progress text sent to the window of the
// progress model, and the engine's own updates, with a pump hook and a changed callback in
// place as the desktop program has them. The checks send one message per element walked and
// per listed file, so this cost is paid tens of thousands of times in a large run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "mainwin/app/progress_model.h"
#include "platform/hooks.h"
#include "platform/windows.h"
#include "runtime/progress.h"

namespace {

using namespace varnel;

// The model of the batch job (or of the dialog) with its copy-data window registered.
struct Sink {
  mainwin::ProgressModel model{mainwin::ProgressRunLink{
      [] { return std::string("9999"); }, [](const std::string&) {}, [] {}, [] { return true; },
      [](const std::string&) {}}};
  platform::MessageWindow window{mainwin::kProgressClassName, mainwin::kProgressCaption,
                                 [this](const platform::CopyData& data) { return model.HandleCopyData(data); }};
  std::size_t rendered = 0;
  Sink() {
    // The dialog's part: take the lines as they change.
    model.SetChangedCallback([this] { rendered += model.Lines().line3.size(); });
  }
};

// A pump as the desktop program's: events handled at most every 50 ms.
struct ThrottledPump {
  ThrottledPump() {
    platform::SetPumpHook([this] {
      const auto now = std::chrono::steady_clock::now();
      if (now - last < std::chrono::milliseconds(50)) return;
      last = now;
      ++pumps;
    });
  }
  ~ThrottledPump() { platform::SetPumpHook({}); }
  std::chrono::steady_clock::time_point last{};
  long pumps = 0;
};

void BM_PluginProgressToSink(benchmark::State& state) {
  Sink sink;
  ThrottledPump pump;
  int step = 0;
  for (auto _ : state) {
    runtime::SendProgress("チェック中", "ファイルの存在チェック中", "PLAN\\PLAN.XML施工計画書オリジナルファイル名", 1,
                          ++step);
  }
  benchmark::DoNotOptimize(sink.rendered);
  state.counters["pumps"] = static_cast<double>(pump.pumps);
}
BENCHMARK(BM_PluginProgressToSink);

void BM_EngineProgressToSink(benchmark::State& state) {
  Sink sink;
  ThrottledPump pump;
  const std::string listed = "REPORT01.PDF";
  for (auto _ : state) sink.model.SetProgress("チェック中", "PDFチェック中", listed, 1, 1000);
  benchmark::DoNotOptimize(sink.rendered);
  state.counters["pumps"] = static_cast<double>(pump.pumps);
}
BENCHMARK(BM_EngineProgressToSink);

}  // namespace
