/*
 * Times one GameRandom::Next(32768) call per iteration, from a generator seeded with 1.
 */
#include <benchmark/benchmark.h>

#include "core/game_random.h"

namespace {

void BM_GameRandom(benchmark::State& state) {
  vontra::GameRandom random;
  random.Seed(1);
  for (auto _ : state) benchmark::DoNotOptimize(random.Next(32768));
}
BENCHMARK(BM_GameRandom);

}  // namespace
