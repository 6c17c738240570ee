#!/usr/bin/python3
"""Benchmarks of the Python package (figures for the README, no pass or fail):

  run      sim.run(2_000_000, record=False) against vandrel-batch --steps 2000000
  record   sim.run(2_000_000) writing its arrays: MB/s of arrays
  pool     120 of the example's runs, 200,000 steps each, on a process pool of
           one process per core against one after another, and one process's
           share of them alone
  sweep    the example's sweep (examples/ltp_vs_frequency.py) on the example's
           LocalCluster of one worker against one worker per core, for its
           own 2000-step runs and for runs 100 times as long, with Dask's own
           floor on each cluster (a task per worker doing nothing); and, to
           read those against, as many vandrel-batch processes at once
           against one

    PYTHONPATH=build/python /usr/bin/python3 bench/bench_python.py \\
        --batch build/src/batch/vandrel-batch [--only run,record,sweep] [--workers N]
        [--factors 1,100]

Each time is the best of --repeat runs. --quick makes every case small, so that
the test command proves the script runs.
"""

import argparse
import math
import os
import pathlib
import subprocess
import sys
import time
import types

import vandrel

HERE = pathlib.Path(__file__).resolve().parent


def best_of(repeat, action):
    times = []
    for _ in range(repeat):
        started = time.perf_counter()
        action()
        times.append(time.perf_counter() - started)
    return min(times)


def bench_run(args, steps):
    batch = best_of(args.repeat, lambda: subprocess.run(
        [args.batch, "--steps", str(steps), "--seed", "1"], check=True, stdout=subprocess.DEVNULL))

    def python_run():
        vandrel.Simulation(seed=1).run(steps, record=False)

    python = best_of(args.repeat, python_run)
    print(f"run:    {steps} steps  vandrel-batch {batch:.3f} s  "
          f"sim.run(record=False) {python:.3f} s  ratio {python / batch:.3f}")


def bench_record(args, steps):
    unrecorded = best_of(args.repeat, lambda: vandrel.Simulation(seed=1).run(steps, record=False))
    sizes = {}

    def recorded_run():
        result = vandrel.Simulation(seed=1).run(steps)
        sizes["bytes"] = sum(a.nbytes for a in result.values())

    recorded = best_of(args.repeat, recorded_run)
    mb = sizes["bytes"] / 1e6
    extra = recorded - unrecorded
    print(f"record: {steps} steps  {mb:.0f} MB of arrays in {recorded:.3f} s "
          f"({mb / recorded:.0f} MB/s with the simulation; the recording itself "
          f"{extra:.3f} s, {mb / extra if extra > 0 else float('inf'):.0f} MB/s)")


def load_example():
    # Loaded from its file and kept out of sys.modules, so that the functions
    # handed to the workers travel by value (the workers cannot import it).
    path = HERE.parent / "examples" / "ltp_vs_frequency.py"
    module = types.ModuleType("ltp_vs_frequency")
    module.__file__ = str(path)
    exec(compile(path.read_text(), str(path), "exec"), module.__dict__)
    return module


def nothing(value):
    return value


def sweep_time(example, workers, configs, steps, repeat):
    """The best time of the sweep on the example's own LocalCluster of
    `workers` (its make_client, with its Dask configuration), and that of
    Dask's own floor on the same cluster: one task per worker that does
    nothing, submitted and gathered as the sweep's chunks are."""
    client, cluster = example.make_client(None, workers)
    try:
        client.wait_for_workers(workers)
        # Every worker imports vandrel before the clock starts.
        client.run(lambda: __import__("vandrel") and None)
        sweep = best_of(repeat, lambda: vandrel.sweep(configs, steps, example.measure,
                                                      client=client, record=False))
        floor = best_of(repeat, lambda: client.gather(client.map(nothing, range(workers),
                                                                 pure=False)))
        return sweep, floor
    finally:
        client.close()
        cluster.close()


def bench_machine(args, steps):
    """What the machine itself gives: `workers` vandrel-batch processes at once
    against one, so the sweep's figure can be read against it (cores shared
    with other work, or sharing a physical core, give less than one each)."""
    def together(n):
        processes = [subprocess.Popen([args.batch, "--steps", str(steps)],
                                      stdout=subprocess.DEVNULL) for _ in range(n)]
        for p in processes:
            p.wait()

    one = best_of(args.repeat, lambda: together(1))
    many = best_of(args.repeat, lambda: together(args.workers))
    speedup = args.workers * one / many
    print(f"machine: {args.workers} vandrel-batch --steps {steps} at once {many:.2f} s, one "
          f"{one:.2f} s: {speedup:.2f} times the work ({speedup / args.workers:.2f} x workers)")


def bench_sweep(args, seeds, factors):
    example = load_example()
    configs = [c for _, _, c in example.configs(seeds)]
    for factor in factors:
        steps = example.STEPS * factor
        one, one_floor = sweep_time(example, 1, configs, steps, args.repeat)
        many, many_floor = sweep_time(example, args.workers, configs, steps, args.repeat)
        speedup = one / many
        print(f"sweep:  {len(configs)} runs of {steps} steps  1 worker {one:.3f} s  "
              f"{args.workers} workers {many:.3f} s  speed-up {speedup:.2f} "
              f"({speedup / args.workers:.2f} x workers); Dask's floor, a task per worker "
              f"doing nothing: {one_floor:.3f} s and {many_floor:.3f} s")


def bench_pool(args, runs, steps):
    """The example's first `runs` configurations, `steps` steps each, on a
    process pool of args.workers against one after another in this process.
    The pool is kept between sweeps: it is started before the clock starts,
    as a script's second sweep finds it."""
    example = load_example()
    configs = [c for _, _, c in example.configs(5)][:runs]
    vandrel.sweep(configs[:args.workers], 10, example.measure, workers=args.workers,
                  record=False)
    pool = best_of(args.repeat, lambda: vandrel.sweep(configs, steps, example.measure,
                                                      workers=args.workers, record=False))
    # As many repetitions as the pool's: the least of fewer would put the
    # noise of this machine into the speed-up.
    serial = best_of(args.repeat, lambda: vandrel.sweep(configs, steps, example.measure,
                                                        workers=1, record=False))
    # One process's share run alone: what the pool would take without any
    # cost of its own, on cores that did nothing else.
    share = configs[:math.ceil(len(configs) / args.workers)]
    alone = best_of(args.repeat, lambda: vandrel.sweep(share, steps, example.measure,
                                                       workers=1, record=False))
    speedup = serial / pool
    print(f"pool:   {len(configs)} runs of {steps} steps  serial {serial:.3f} s  "
          f"{args.workers} processes {pool:.3f} s  speed-up {speedup:.2f} "
          f"({speedup / args.workers:.2f} x workers); one process's {len(share)} runs alone "
          f"{alone:.3f} s (speed-up at most {serial / alone:.2f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--batch", default=str(HERE.parent / "build/src/batch/vandrel-batch"))
    parser.add_argument("--only", default="run,record,sweep,pool")
    parser.add_argument("--workers", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--factors", default="1,100",
                        help="sweep run lengths as multiples of the example's 2000 steps")
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    only = set(args.only.split(","))
    if args.quick:
        args.repeat, args.workers = 1, 2
    steps = 20_000 if args.quick else 2_000_000
    if "run" in only:
        bench_run(args, steps)
    if "record" in only:
        bench_record(args, steps)
    if "sweep" in only:
        bench_machine(args, steps * 5)
        factors = [1] if args.quick else [int(f) for f in args.factors.split(",")]
        bench_sweep(args, 1 if args.quick else 5, factors)
    if "pool" in only:
        bench_pool(args, 4 if args.quick else 120, 2_000 if args.quick else 200_000)
    return 0


if __name__ == "__main__":
    sys.exit(main())
