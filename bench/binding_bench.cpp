/*
 * Times a bare simdjson parse of a generated JSON table against LoadTable on the same text. Both
 * benchmarks build the text before the timed loop and report bytes per second, so their 10 MB runs
 * compare directly.
 */
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "bench/stage.h"
#include "data/prototype_storage.h"

namespace tavu {
namespace {

constexpr std::int64_t kMegabyte = 1 << 20;

std::string MakeItemTable(std::int64_t bytes) {
  item_config row;
  row.name = "Blade of the Long Road";
  std::string text = "[";
  for (row.id = 1; std::ssize(text) < bytes; ++row.id) text += RecordToJson(row) + ",";
  // Each row leaves a trailing comma, and the last one becomes the closing bracket; with bytes at
  // 1 or less it would overwrite the opening bracket.
  text.back() = ']';
  return text;
}

/// The yardstick: binding should take at most 8 times as long.
void ParseTableOnly(benchmark::State& state) {
  bench::Claim("binding");
  const std::string text = MakeItemTable(state.range(0) * kMegabyte);
  for (auto _ : state) {
    simdjson::dom::parser parser;
    benchmark::DoNotOptimize(parser.parse(text).error());
  }
  state.SetBytesProcessed(state.iterations() * std::ssize(text));
}
BENCHMARK(ParseTableOnly)->Arg(10)->Unit(benchmark::kMillisecond);

void BindTable(benchmark::State& state) {
  bench::Claim("binding");
  const std::string text = MakeItemTable(state.range(0) * kMegabyte);
  PrototypeStorage tables;
  for (auto _ : state) PrototypeStorage::LoadTable(*tables.FindTable("item_config"), text);
  state.SetBytesProcessed(state.iterations() * std::ssize(text));
  // N is in megabytes: 1, 5, 10 and 20.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BindTable)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace tavu
