#!/usr/bin/env python3
"""Runs benchmark programs beside their peers and prints project/peer ratios.

Each workload is "PROJECT PEER SHAPES": two programs of build/<preset>/bin
that share benchmark names (Op/shape/rows) and the single-shot flags of
bench/support/BenchHarness.h, and the shapes whose peak memory is measured.
A peer that was not built (no Qt 6) leaves its columns empty.
"""
import argparse
import json
import os
import subprocess
import sys

MEMORY_ROWS = (1000, 10000, 100000)


def run_benchmarks(program, args):
    cmd = [program, "--benchmark_format=json"] + args
    out = subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    times = {}
    # A filter that matches none of the program's benchmarks prints nothing.
    if not out.strip():
        return times
    repeated = any(a.startswith("--benchmark_repetitions=") for a in args)
    for b in json.loads(out)["benchmarks"]:
        # With repetitions, the median of them (a busy machine only ever
        # adds time, so the median is steadier than one run).
        if repeated:
            if b.get("run_type") != "aggregate" or b.get("aggregate_name") != "median":
                continue
            name = b["run_name"]
        else:
            if b.get("run_type", "iteration") != "iteration":
                continue
            name = b["name"]
        unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
        times[name] = b["real_time"] * unit  # microseconds
    return times


def peak_rss_kb(program, shape, rows):
    out = subprocess.run([program, "--memory=%s:%d" % (shape, rows)], check=True, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True).stdout
    for line in out.splitlines():
        if line.startswith("peak_rss_kb="):
            return int(line.split("=", 1)[1])
    raise RuntimeError("%s printed no peak_rss_kb" % program)


def fmt_time(us):
    if us is None:
        return "-"
    if us >= 1000:
        return "%.2f ms" % (us / 1000)
    return "%.2f us" % us if us >= 1 else "%.0f ns" % (us * 1000)


def ratio(a, b):
    return "-" if a is None or b is None or b == 0 else "%.2f" % (a / b)


def split_name(name):
    parts = name.split("/")
    return "/".join(parts[:-1]), parts[-1]


def table(rows):
    widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]))]
    lines = []
    for n, r in enumerate(rows):
        lines.append("| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |")
        if n == 0:
            lines.append("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    return "\n".join(lines)


def workload(bin_dir, project, peer, shapes, bench_args, skip_memory):
    project_path = os.path.join(bin_dir, project)
    peer_path = os.path.join(bin_dir, peer)
    have_peer = os.access(peer_path, os.X_OK)
    print("## %s against %s" % (project, peer if have_peer else peer + " (not built: scripts/setup --bench)"))
    sys.stdout.flush()
    ours = run_benchmarks(project_path, bench_args)
    theirs = run_benchmarks(peer_path, bench_args) if have_peer else {}

    sizes = []
    ops = []
    for name in ours:
        op, size = split_name(name)
        if size not in sizes:
            sizes.append(size)
        if op not in ops:
            ops.append(op)
    head = ["operation"] + ["%s: project / Qt = ratio" % s for s in sizes]
    rows = [head]
    for op in ops:
        row = [op]
        for s in sizes:
            a = ours.get("%s/%s" % (op, s))
            b = theirs.get("%s/%s" % (op, s))
            row.append("%s / %s = %s" % (fmt_time(a), fmt_time(b), ratio(a, b)))
        rows.append(row)
    print()
    print(table(rows))

    if skip_memory:
        return
    mem = [["shape", "rows", "project peak", "Qt peak", "ratio"]]
    per_row = [["shape", "project bytes/row", "Qt bytes/row", "ratio"]]
    for shape in shapes:
        got = {}
        for n in MEMORY_ROWS:
            a = peak_rss_kb(project_path, shape, n)
            b = peak_rss_kb(peer_path, shape, n) if have_peer else None
            got[n] = (a, b)
            mem.append([shape, str(n), "%.1f MB" % (a / 1024), "-" if b is None else "%.1f MB" % (b / 1024),
                        ratio(a, b)])
        lo, hi = MEMORY_ROWS[0], MEMORY_ROWS[-1]
        span = hi - lo
        a = (got[hi][0] - got[lo][0]) * 1024 / span
        b = None if not have_peer else (got[hi][1] - got[lo][1]) * 1024 / span
        per_row.append([shape, "%.0f" % a, "-" if b is None else "%.0f" % b, ratio(a, b)])
    print()
    print("Peak resident set (one process per size: rows built, laid out, one viewport painted):")
    print()
    print(table(mem))
    print()
    print("Bytes per row (peak at %dk minus peak at %dk, over %d rows):" % (hi // 1000, lo // 1000, span))
    print()
    print(table(per_row))
    print()


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--bin", required=True, help="the preset's bin folder")
    ap.add_argument("--filter", help="benchmark name pattern (Google Benchmark --benchmark_filter)")
    ap.add_argument("--min-time", default="0.2", help="seconds per benchmark (default 0.2)")
    ap.add_argument("--no-memory", action="store_true", help="skip the peak-memory runs")
    ap.add_argument("--repetitions", type=int, default=1, help="runs per benchmark, the median kept (default 1)")
    ap.add_argument("workloads", nargs="+", help='"PROJECT PEER SHAPE,SHAPE"')
    opts = ap.parse_args()
    bench_args = ["--benchmark_min_time=%s" % opts.min_time]
    if opts.filter:
        bench_args.append("--benchmark_filter=%s" % opts.filter)
    if opts.repetitions > 1:
        bench_args += ["--benchmark_repetitions=%d" % opts.repetitions, "--benchmark_report_aggregates_only=true"]
    for w in opts.workloads:
        project, peer, shapes = w.split()
        workload(opts.bin, project, peer, shapes.split(","), bench_args, opts.no_memory)


if __name__ == "__main__":
    main()
