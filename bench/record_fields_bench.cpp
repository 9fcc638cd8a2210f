// Text fields of the work records as the checks write them, one record per listed file:
// Japanese titles and names in bounded CP932 fields, some longer than their field.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shared/work_record.h"

namespace {

using namespace varnel;

void BM_PutJapaneseTextFields(benchmark::State& state) {
  const std::vector<std::string> texts = {"施工計画書", "工事写真帳（第１回）", "令和６年度　第１号橋梁補修工事の完成図書",
                                          "ｺｳｼﾞ", "①橋梁補修", "PLA01_01.PDF"};
  std::vector<std::uint8_t> record(256);
  for (auto _ : state) {
    std::size_t offset = 0;
    for (const std::string& t : texts) {
      shared::PutText(record, offset, 32, t);
      offset += 32;
    }
    benchmark::DoNotOptimize(record.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_PutJapaneseTextFields);

}  // namespace
