#!/usr/bin/python3
"""How does the training frequency change the memory and the firing?

Trains inputs 7 to 9 at each of 10, 20, ..., 300 Hz from step 800 to step
1600 (before and after at the default 25 Hz), with every other input firing at
random intervals around its default rate, for 5 seeds each. After 2000 steps
(1 s) it takes the LTP value of input 8 and the cell's firing rate over steps
1600 to 2000, writes them to ltp_vs_frequency.csv and draws
ltp_vs_frequency.png (mean and standard deviation over the seeds).

    PYTHONPATH=build/python /usr/bin/python3 examples/ltp_vs_frequency.py

runs on a Dask LocalCluster of this machine's cores; --scheduler tcp://host:8786
sends the simulations to an existing Dask cluster instead (its workers need
the vandrel package on their PYTHONPATH).
"""

import argparse
import csv
import logging
import os
import pathlib
import sys
import time

import numpy as np

import vandrel

FREQUENCIES = list(range(10, 301, 10))  # Hz
TRAINED = (6, 7, 8)                     # schedule rows of inputs 7, 8, 9
MEASURED = 7                            # input 8
TRAINING = (800, 1600)                  # steps
RATE_WINDOW = (1600, 2000)              # steps
STEPS = 2000
STEP_SECONDS = 0.0005


def random_row(frequency):
    """A random-interval row whose mean rate is as near `frequency` as whole
    frequencies allow: intervals spread from about half to one and a half
    times the periodic one. An interval is drawn uniformly from
    2000 div high to (2000 div low) - 1 steps."""
    high = 2 * frequency
    shortest = 2000 // high

    def mean_rate(low):
        return 2000 / ((shortest + 2000 // low - 1) / 2)

    low = min(range(1, frequency + 1), key=lambda low: abs(mean_rate(low) - frequency))
    return {"mode": "random", "entries": [(low, high)]}


def config(frequency, seed):
    """The Simulation arguments of one run."""
    rows = vandrel.default_schedule()
    for k, row in enumerate(rows):
        if k in TRAINED:
            before = row["entries"][0][1]
            rows[k] = {"mode": "ext", "entries": [(0, before), (TRAINING[0], frequency),
                                                   (TRAINING[1], before)]}
        else:
            rows[k] = random_row(row["entries"][0][1])
    return {"schedule": rows, "seed": seed}


def measure(sim, result):
    """(LTP value of input 8 at the end, firing rate in Hz over the window).

    Reads only the cell's firing steps, so the sweep runs without a trace
    (record=False): nothing is kept of each step, and the cells of a chunk
    are stepped side by side by the batch engine."""
    first, end = RATE_WINDOW
    steps = sim.spike_steps
    firings = int(np.count_nonzero((steps >= first) & (steps < end)))
    return float(sim.ltp[MEASURED]), firings / ((end - first) * STEP_SECONDS)


def configs(seeds):
    return [(f, s, config(f, s)) for f in FREQUENCIES for s in range(1, seeds + 1)]


def write_csv(path, rows):
    with open(path, "w", newline="") as f:
        out = csv.writer(f)
        out.writerow(["frequency_hz", "seed", "ltp_input_8", "firing_rate_hz"])
        for frequency, seed, (ltp, rate) in rows:
            out.writerow([frequency, seed, f"{ltp:.9g}", f"{rate:g}"])


def draw(path, rows, seeds):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    freq = np.array([r[0] for r in rows], dtype=float)
    ltp = np.array([r[2][0] for r in rows])
    rate = np.array([r[2][1] for r in rows])
    fig, (top, bottom) = plt.subplots(2, 1, sharex=True, figsize=(7, 6), dpi=100)
    for ax, values, label, colour in (
            (top, ltp, "LTP value of input 8\n(EPSP gain, 1 = untrained)", "tab:blue"),
            (bottom, rate, "firing rate, steps 1600–2000 (Hz)", "tab:red")):
        mean = np.array([values[freq == f].mean() for f in FREQUENCIES])
        spread = np.array([values[freq == f].std() for f in FREQUENCIES])
        ax.plot(freq, values, ".", color=colour, alpha=0.25, label=f"each of {seeds} seeds")
        ax.errorbar(FREQUENCIES, mean, yerr=spread, color=colour, marker="o", markersize=4,
                    capsize=3, label="mean ± standard deviation")
        ax.set_ylabel(label)
        ax.grid(alpha=0.3)
        ax.legend(loc="best", fontsize="small")
    bottom.set_xlabel("training frequency of inputs 7–9, steps 800–1600 (Hz)")
    top.set_title("Vandrel cell: memory and firing after training (1 s, 0.5 ms steps)")
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


def configure_dask():
    """Dask's event loop and TCP streams for this script: uvloop's loop
    (Debian's python3-uvloop) and asyncio's streams, which pass each of
    Dask's messages sooner than Tornado's: a sweep of short runs spends most
    of its time in those messages. Dask reads both when it is imported, here
    and in every worker a LocalCluster starts, so they go into the
    environment, which the workers inherit. The user's own settings (in the
    environment or Dask's configuration files) stay."""
    import importlib.util

    import dask

    wanted = {"distributed.comm.tcp.backend": "asyncio"}
    if importlib.util.find_spec("uvloop") is not None:
        wanted["distributed.admin.event-loop"] = "uvloop"
    for key, value in wanted.items():
        variable = "DASK_" + key.upper().replace(".", "__").replace("-", "_")
        if dask.config.get(key, None) is None:
            os.environ.setdefault(variable, value)


def make_client(scheduler, workers):
    configure_dask()
    from distributed import Client, LocalCluster

    if scheduler:
        return Client(scheduler), None
    # Failures reach this script as the errors of its tasks; the cluster's
    # own log (its workers' complaints while it shuts down) is left out.
    cluster = LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                           dashboard_address=None, silence_logs=logging.CRITICAL)
    return Client(cluster), cluster


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--scheduler", metavar="ADDRESS",
                        help="address of a running Dask scheduler (default: a LocalCluster)")
    parser.add_argument("--workers", type=int, default=len(os.sched_getaffinity(0)),
                        help="workers of the LocalCluster (default: one per core)")
    parser.add_argument("--seeds", type=int, default=5, help="seeds per frequency (default 5)")
    parser.add_argument("--out", type=pathlib.Path, default=pathlib.Path("."),
                        help="directory of the CSV file and the figure (default: here)")
    args = parser.parse_args(argv)
    if args.workers < 1 or args.seeds < 1:
        parser.error("--workers and --seeds take a number of at least 1")

    runs = configs(args.seeds)
    client, cluster = make_client(args.scheduler, args.workers)
    try:
        where = args.scheduler or f"a LocalCluster of {args.workers} workers"
        print(f"ltp_vs_frequency: {len(runs)} simulations on {where}", file=sys.stderr)
        started = time.monotonic()
        results = vandrel.sweep([c for _, _, c in runs], STEPS, measure, client=client,
                                record=False, progress=True)
        elapsed = time.monotonic() - started
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    rows = [(f, s, r) for (f, s, _), r in zip(runs, results)]
    args.out.mkdir(parents=True, exist_ok=True)
    write_csv(args.out / "ltp_vs_frequency.csv", rows)
    draw(args.out / "ltp_vs_frequency.png", rows, args.seeds)
    print(f"ltp_vs_frequency: wrote {args.out / 'ltp_vs_frequency.csv'} and "
          f"{args.out / 'ltp_vs_frequency.png'} ({elapsed:.1f} s of simulation)", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
