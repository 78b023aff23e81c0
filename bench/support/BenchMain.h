// The main() of the project's own benchmark programs: the headless windows
// on the manual clock, the stand-in host with its theme, the size ladder
// and the single shots of BenchHarness.h. Only the project's side uses it
// (the Qt peers have no stand-in host).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>

#include "host/StandInHost.h"
#include "support/BenchHarness.h"
#include "ui/ThemePath.h"
#include "win/Clock.h"
#include "win/UserTesting.h"

namespace qz::bench {

// Gives a registered benchmark one run per size, timed in `unit`.
inline benchmark::internal::Benchmark* Ladder(benchmark::internal::Benchmark* b, std::initializer_list<int64_t> sizes,
                                              benchmark::TimeUnit unit) {
  for (int64_t size : sizes) b->Arg(size);
  return b->Unit(unit);
}

// Registers each named operation over the same ladder of sizes.
template <typename Ops>
void RegisterLadder(const Ops& ops, std::initializer_list<int64_t> sizes, benchmark::TimeUnit unit) {
  for (const auto& [name, fn] : ops) Ladder(benchmark::RegisterBenchmark(name, fn), sizes, unit);
}

// Hands the arguments to Google Benchmark unless a single shot is asked for.
// Returns the exit code to leave with, or -1 to go on.
inline int StartShotOrBenchmarks(const ShotRequest& shot, int* argc, char** argv) {
  if (shot.rows < 0) return 2;
  if (shot.kind == ShotRequest::None) {
    benchmark::Initialize(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(*argc, argv)) return 1;
  }
  return -1;
}

// Runs the single shot, or registers and runs the benchmarks.
inline int RunShotOrBenchmarks(const ShotRequest& shot, const std::function<bool(const ShotRequest&)>& build,
                               const std::function<void()>& registerAll) {
  if (shot.kind != ShotRequest::None) return RunShot(shot, build);
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Starts the stand-in host (named `program` in its error), points the theme
// at it and goes on the manual clock, then calls `run` and returns its code.
inline int WithStandInHost(const char* program, const std::function<int(qz::host::StandInHost&)>& run) {
  qz::win::testing::Reset();
  int rc = 0;
  {
    qz::host::StandInHost host;
    if (FAILED(host.Status())) {
      std::fprintf(stderr, "%s: the stand-in host did not start (0x%08X)\n", program,
                   static_cast<unsigned>(host.Status()));
      return 1;
    }
    qz::ui::SetThemeRoot(host.ThemeFolder().c_str());
    qz::clock::SetManual(true);
    rc = run(host);
  }
  qz::win::testing::Reset();
  return rc;
}

// The whole main() of a benchmark program that needs only the host:
// `registerAll` registers its benchmarks once the host is up.
inline int HostedBenchmarkMain(int argc, char** argv, const char* program, const std::function<void()>& registerAll) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  return WithStandInHost(program, [&](qz::host::StandInHost&) {
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  });
}

}  // namespace qz::bench
