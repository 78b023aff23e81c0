// What every benchmark program of bench/ and its peer share, so that one
// driver (scripts/bench) runs both sides the same way:
//   --memory=SHAPE:ROWS     builds ROWS rows of SHAPE, lays them out and
//                           paints one viewport, then prints
//                           "peak_rss_kb=N" (the process's peak resident set)
//   --png=SHAPE:ROWS:FILE   paints one viewport of SHAPE into a PNG file
// Without either flag the program runs its Google Benchmark ladder.
#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace qz::bench {

// The peak resident set of this process so far, in KiB.
inline long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// One single-shot run asked for on the command line.
struct ShotRequest {
  enum Kind { None, Memory, Png } kind = None;
  std::string shape;
  int rows = 0;
  std::string file;  // for Png
};

// Finds --memory= or --png= among the arguments (the first one wins).
inline ShotRequest ParseShot(int argc, char** argv) {
  ShotRequest r;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string rest;
    if (a.rfind("--memory=", 0) == 0) {
      r.kind = ShotRequest::Memory;
      rest = a.substr(9);
    } else if (a.rfind("--png=", 0) == 0) {
      r.kind = ShotRequest::Png;
      rest = a.substr(6);
    } else {
      continue;
    }
    const size_t c1 = rest.find(':');
    const size_t c2 = c1 == std::string::npos ? c1 : rest.find(':', c1 + 1);
    r.shape = rest.substr(0, c1);
    r.rows = c1 == std::string::npos ? 0 : std::atoi(rest.substr(c1 + 1, c2 - c1 - 1).c_str());
    if (c2 != std::string::npos) r.file = rest.substr(c2 + 1);
    if (r.shape.empty() || r.rows <= 0 || (r.kind == ShotRequest::Png && r.file.empty())) {
      std::fprintf(stderr, "bad %s (want SHAPE:ROWS%s)\n", a.c_str(), r.kind == ShotRequest::Png ? ":FILE" : "");
      r.kind = ShotRequest::None;
      r.rows = -1;
    }
    return r;
  }
  return r;
}

// Runs the request with `build` (which builds the rows of a shape, lays
// them out and paints one viewport, into the PNG file when one is named;
// false for an unknown shape). Returns the exit code.
inline int RunShot(const ShotRequest& r, const std::function<bool(const ShotRequest&)>& build) {
  if (!build(r)) {
    std::fprintf(stderr, "unknown shape %s\n", r.shape.c_str());
    return 2;
  }
  if (r.kind == ShotRequest::Memory) std::printf("peak_rss_kb=%ld\n", PeakRssKb());
  return 0;
}

}  // namespace qz::bench
