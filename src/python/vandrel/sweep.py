"""Many simulations at once: one per configuration, on this machine's cores or
on a Dask cluster, with results in the order of the configurations."""

import concurrent.futures
import multiprocessing
import os
import sys
import time

from . import _vandrel
from .simulation import Simulation

try:  # Functions defined in a script or a notebook travel by value.
    import cloudpickle as _pickler
except ImportError:  # pragma: no cover - cloudpickle comes with dask
    import pickle as _pickler


def run_config(config, steps, measure, record=True):
    """One task of a sweep: a new Simulation(**config) runs `steps` steps from
    step 0 and `measure(sim, result)` is returned."""
    sim = Simulation(**config)
    return measure(sim, sim.run(steps, record=record))


def _run_pickled(config, steps, pickled_measure, record):
    return run_config(config, steps, _pickler.loads(pickled_measure), record)


class _Progress:
    """A one-line progress bar on standard error, redrawn at most ten times a
    second (every time when standard error is not a terminal is too often:
    then only the end is written)."""

    def __init__(self, total, enabled):
        self.total, self.done, self.enabled = total, 0, enabled
        self.tty = enabled and sys.stderr.isatty()
        self.shown = 0.0
        self.start = time.monotonic()

    def step(self):
        self.done += 1
        if self.tty and (time.monotonic() - self.shown >= 0.1 or self.done == self.total):
            self.shown = time.monotonic()
            width = 40
            filled = width * self.done // max(self.total, 1)
            sys.stderr.write(
                f"\rsweep [{'#' * filled}{'.' * (width - filled)}] {self.done}/{self.total}")
            sys.stderr.flush()

    def finish(self):
        if not self.enabled:
            return
        elapsed = time.monotonic() - self.start
        sys.stderr.write(("\n" if self.tty else "") +
                         f"sweep: {self.done} simulations in {elapsed:.1f} s\n")
        sys.stderr.flush()


def _default_workers():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:  # pragma: no cover - not Linux
        return os.cpu_count() or 1


def sweep(configs, steps, measure, client=None, *, workers=None, record=True, progress=False):
    """Runs one simulation per configuration, on this machine's cores or a
    Dask cluster, and returns what `measure` makes of each.

    Parameters
    ----------
    configs : iterable of dict
        One dict of ``Simulation`` arguments per simulation (``schedule``,
        ``params``, ``seed``, ``views``, ``experiment``). Give every one a
        ``seed``: then the numbers are the same whichever way they were
        computed.
    steps : int
        The steps each simulation runs from step 0 (0.5 ms each), as
        ``Simulation.run`` takes them.
    measure : callable
        ``measure(sim, result)`` turns a simulation after its run and the
        run's result (a ``Trace``, or the summary dict without `record`) into
        a value; it should return small, picklable values, since they travel
        back from other processes.
    client : dask.distributed.Client, optional
        Submit one task per configuration to this cluster, whose workers
        must be able to import ``vandrel`` (and read any schedule file named
        in a configuration). Without it the simulations run on a pool of
        processes of this machine.
    workers : int, optional
        The pool's processes (default: one per core of this machine;
        ``workers=1`` runs them one after another in this process). The
        pool's processes are fresh interpreters that import the calling
        script again, so a script keeps its sweep under
        ``if __name__ == "__main__":``.
    record : bool, default True
        Passed to ``sim.run``.
    progress : bool, default False
        Draws a progress bar on standard error.

    Returns
    -------
    list
        The ``measure(sim, result)`` values in the order of `configs`.

    Raises
    ------
    TypeError, ValueError
        For bad arguments, before anything runs, with a note naming the
        configuration.
    """
    configs = [dict(c) for c in configs]
    steps = _vandrel._check_steps(steps)
    for index, config in enumerate(configs):
        try:
            Simulation(**config)
        except (TypeError, ValueError) as e:
            e.add_note(f"in configuration {index} of the sweep")
            raise
    if workers is None:
        workers = _default_workers()
    bar = _Progress(len(configs), progress)
    if client is not None:
        results = _sweep_dask(client, configs, steps, measure, record, bar)
    elif workers <= 1 or len(configs) <= 1:
        results = []
        for config in configs:
            results.append(run_config(config, steps, measure, record))
            bar.step()
    else:
        results = _sweep_pool(workers, configs, steps, measure, record, bar)
    bar.finish()
    return results


def _sweep_pool(workers, configs, steps, measure, record, bar):
    pickled = _pickler.dumps(measure)
    results = [None] * len(configs)
    # Fresh interpreters, not copies of this one: a copy would inherit the
    # locks of whatever threads this process runs (a Dask client's, a
    # notebook's) in the state they happened to be in.
    context = multiprocessing.get_context("spawn")
    with concurrent.futures.ProcessPoolExecutor(
            max_workers=min(workers, len(configs)), mp_context=context) as pool:
        futures = {pool.submit(_run_pickled, config, steps, pickled, record): index
                   for index, config in enumerate(configs)}
        try:
            for future in concurrent.futures.as_completed(futures):
                results[futures[future]] = future.result()
                bar.step()
        except BaseException:
            for future in futures:
                future.cancel()
            raise
    return results


def _sweep_dask(client, configs, steps, measure, record, bar):
    from distributed import as_completed

    futures = client.map(run_config, configs, steps=steps, measure=measure, record=record,
                         pure=False)
    try:
        for _ in as_completed(futures):
            bar.step()
        return client.gather(futures)
    except BaseException:
        client.cancel(futures)
        raise
