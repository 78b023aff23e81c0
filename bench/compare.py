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
import re
import subprocess
import sys

MEMORY_ROWS = (1000, 10000, 100000)


def run_benchmarks(program, args, counters=None, env=None):
    cmd = [program, "--benchmark_format=json"] + args
    out = subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                         env=env).stdout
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
        # Programs that time their own runs (a fixed iteration count, manual
        # time) carry those in the name.
        name = re.sub(r"/(iterations:\d+|manual_time)", "", name)
        times[name] = b["real_time"] * unit  # microseconds
        if counters is not None:
            counters[name] = {k: v for k, v in b.items() if k not in BENCHMARK_FIELDS}
    return times


# The fields of a benchmark's JSON record that are not its own counters.
BENCHMARK_FIELDS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                    "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message"}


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
    our_counters, their_counters = {}, {}
    ours = run_benchmarks(project_path, bench_args, our_counters)
    theirs = run_benchmarks(peer_path, bench_args, their_counters) if have_peer else {}
    if project == "binding_bench":
        binding_latency(project_path, peer_path if have_peer else None, bench_args, ours, theirs, our_counters,
                        their_counters)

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
    if project == "binding_bench":
        print_counters(ours, our_counters, their_counters)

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


def binding_latency(project_path, peer_path, bench_args, ours, theirs, our_counters, their_counters):
    """The contact list's latency workload: both sides paced at half the
    apply rate the slower side reached at each size (Apply/batched)."""
    rates = []
    for name, us in ours.items():
        op, size = split_name(name)
        if op != "Apply/batched":
            continue
        slowest = max(us, theirs.get(name, 0.0))
        rates.append("%s:%.0f" % (size, 0.5 * 100000 / (slowest * 1e-6)))
    if not rates:
        return
    env = dict(os.environ, QZ_BINDING_LATENCY_RATES=",".join(rates))
    args = [a for a in bench_args if not a.startswith("--benchmark_filter=")] + ["--benchmark_filter=^Latency/"]
    ours.update(run_benchmarks(project_path, args, our_counters, env))
    if peer_path:
        theirs.update(run_benchmarks(peer_path, args, their_counters, env))


def print_counters(ours, our_counters, their_counters):
    rows = [["benchmark", "project counters", "Qt counters"]]
    fmt = lambda c: " ".join("%s=%s" % (k, ("%.4g" % v) if isinstance(v, float) else v) for k, v in sorted(c.items()))
    for name in ours:
        rows.append([name, fmt(our_counters.get(name, {})), fmt(their_counters.get(name, {}))])
    print()
    print(table(rows))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--bin", required=True, help="the preset's bin folder")
    ap.add_argument("--filter", help="benchmark name pattern (Google Benchmark --benchmark_filter)")
    ap.add_argument("--min-time", default="0.2", help="seconds per benchmark (default 0.2)")
    ap.add_argument("--no-memory", action="store_true", help="skip the peak-memory runs")
    ap.add_argument("--repetitions", type=int, default=1, help="runs per benchmark, the median kept (default 1)")
    ap.add_argument("--only", help="run only the workload of this project program (binding_bench, ...)")
    ap.add_argument("workloads", nargs="+", help='"PROJECT PEER SHAPE,SHAPE"')
    opts = ap.parse_args()
    bench_args = ["--benchmark_min_time=%s" % opts.min_time]
    if opts.filter:
        bench_args.append("--benchmark_filter=%s" % opts.filter)
    if opts.repetitions > 1:
        bench_args += ["--benchmark_repetitions=%d" % opts.repetitions, "--benchmark_report_aggregates_only=true"]
    for w in opts.workloads:
        project, peer, shapes = w.split()
        if opts.only and project != opts.only:
            continue
        workload(opts.bin, project, peer, shapes.split(","), bench_args, opts.no_memory)


if __name__ == "__main__":
    main()
