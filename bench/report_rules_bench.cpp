// The rules the report checker applies to every original file a REPORT.XML lists (its name
// form and its report number), over as many originals as a large design set has: the time
// should grow as the list does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "design/report_checker.h"

namespace {

const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Fifteen originals a report, as the generated media list them.
struct Listed {
  std::string report;
  std::string original;
};

std::vector<Listed> Originals(std::size_t count) {
  std::vector<Listed> listed;
  for (std::size_t i = 0; listed.size() < count; ++i) {
    const std::string number = {kDigits[(i / 36) % 36], kDigits[i % 36]};
    for (int k = 1; k <= 15 && listed.size() < count; ++k)
      listed.push_back({"REPORT" + number + ".PDF", "REP" + number + "_" + std::string{kDigits[k / 36], kDigits[k % 36]} +
                                                        ".PDF"});
  }
  return listed;
}

void BM_ReportOriginalRules(benchmark::State& state) {
  const std::vector<Listed> listed = Originals(std::size_t(state.range(0)));
  const auto& traits = varnel::design::kReportMaltoD;
  for (auto _ : state) {
    int passed = 0;
    for (const Listed& l : listed) {
      passed += varnel::design::IsReportOrgFileName(traits, "", l.report, l.original);
      passed += varnel::design::MatchesReportNumber(traits, "", l.report, l.original);
    }
    benchmark::DoNotOptimize(passed);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ReportOriginalRules)->RangeMultiplier(4)->Range(1250, 20000)->Complexity(benchmark::oN);

}  // namespace
