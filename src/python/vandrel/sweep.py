"""Many simulations at once: one per configuration, on this machine's cores or
on a Dask cluster, with results in the order of the configurations.

The configurations travel in chunks: each task (a process of the pool, or a
Dask task) runs a chunk of them one after the other in one process, which
keeps the cost of a task (serialising it, starting it, sending its values
back) small beside the simulations. The pool's processes stay alive between
sweeps, so only the first sweep of a script pays for starting them;
``shutdown()`` ends them (they also end with the interpreter)."""

import atexit
import concurrent.futures
import math
import multiprocessing
import os
import threading

from . import _vandrel

try:  # Functions defined in a script or a notebook travel by value.
    import cloudpickle as _pickler
except ImportError:  # pragma: no cover - cloudpickle comes with dask
    import pickle as _pickler

# How many times a chunk is given to a fresh pool after the process running
# it died (Dask's own default for a lost worker is 3 as well).
_POOL_RETRIES = 3
# Configurations run together in one process when nothing else says how
# many: a whole block of the batch engine's cells (see model/cell_batch.h).
_SERIAL_CHUNK = 32
# Seconds the check of a cluster's workers may take before the sweep gives up.
_CHECK_SECONDS = 20


def _simulation(config):
    import vandrel  # the package, whatever the class of its simulations
    return vandrel.Simulation(**config)


def _describe(index, config):
    seed = config.get("seed") if isinstance(config, dict) else None
    return f"in configuration {index} of the sweep (seed {seed})"


def run_config(config, steps, measure, record=True):
    """One simulation of a sweep: a new Simulation(**config) runs `steps`
    steps from step 0 and `measure(sim, result)` is returned."""
    sim = _simulation(config)
    return measure(sim, sim.run(steps, record=record))


def run_chunk(first, configs, steps, measure, record=True):
    """The values of configurations first, first + 1, ... of a sweep, in
    their order: the simulations run together (_vandrel._run_together: the
    cells of unrecorded ones stepped side by side in vector registers, each
    with the numbers it has alone), then `measure` takes each. An error names the configuration it happened in and
    its seed (a note added to the exception)."""
    from .trace import Trace

    sims = []
    for offset, config in enumerate(configs):
        try:
            sims.append(_simulation(config))
        except Exception as e:
            e.add_note(_describe(first + offset, config))
            raise
    results = _vandrel._run_together([sim._checked_core() for sim in sims], steps, bool(record))
    values = []
    for offset, (config, sim, result) in enumerate(zip(configs, sims, results)):
        try:
            values.append(measure(sim, Trace(result) if record else result))
        except Exception as e:
            e.add_note(_describe(first + offset, config))
            raise
    return values


def _run_chunk_pickled(first, configs, steps, pickled_measure, record):
    return run_chunk(first, configs, steps, _pickler.loads(pickled_measure), record)


class _Progress:
    """A progress bar of the simulations done (tqdm, on standard error), or
    nothing."""

    def __init__(self, total, enabled):
        self.bar = None
        if enabled:
            from tqdm.auto import tqdm
            self.bar = tqdm(total=total, desc="sweep", unit="sim")

    def step(self, done):
        if self.bar is not None:
            self.bar.update(done)

    def finish(self):
        if self.bar is not None:
            self.bar.close()


def _default_workers():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:  # pragma: no cover - not Linux
        return os.cpu_count() or 1


def _default_chunksize(count, workers):
    # Four chunks per worker, enough that a worker done early takes another,
    # but a whole block of cells for the batch engine where there are enough
    # configurations for every worker to have one.
    share = math.ceil(count / max(workers, 1))
    return max(1, math.ceil(share / 4), min(_SERIAL_CHUNK, share))


def _chunks(configs, chunksize):
    return [(first, configs[first:first + chunksize]) for first in range(0, len(configs), chunksize)]


def sweep(configs, steps, measure, client=None, *, workers=None, chunksize=None, record=True,
          progress=False):
    """Runs one simulation per configuration, on this machine's cores or a
    Dask cluster, and returns what `measure` makes of each.

    The configurations go in chunks: a task runs its chunk's simulations
    together in one process. Unrecorded ones without views have their cells
    stepped side by side by the batch engine (several cells to a vector
    instruction), each computing exactly what it computes alone; recorded
    ones run one after the other, which is faster for them.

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
        Submit one task per chunk to this cluster. Before anything runs,
        every worker is asked to import ``vandrel`` and the measure; one that
        cannot raises RuntimeError naming the worker and the module (within
        seconds). A worker lost during the sweep has its tasks run again by
        Dask's rules; the sweep completes or raises. Without a client the
        simulations run on a pool of processes of this machine.
    workers : int, optional
        The pool's processes (default: one per core of this machine;
        ``workers=1`` runs them in this process). The pool's processes are
        fresh interpreters that import the calling script again, so a script
        keeps its sweep under ``if __name__ == "__main__":``. They stay alive
        for the next sweep with as many workers, until ``sweep_shutdown()``
        or the end of the interpreter; a process that dies has its chunk run
        again by a new pool, up to three times.
    chunksize : int, optional
        Configurations per task (default: a quarter of an even share per
        worker, and a whole block of 32 cells of the batch engine where every
        worker can have one; 32 in this process).
    record : bool, default True
        Passed to ``sim.run``.
    progress : bool, default False
        Shows a progress bar (tqdm) of the simulations done.

    Returns
    -------
    list
        The ``measure(sim, result)`` values in the order of `configs`.

    Raises
    ------
    TypeError, ValueError
        For bad arguments, before anything runs, with a note naming the
        configuration.
    RuntimeError
        For a cluster whose workers cannot import ``vandrel`` or the measure.
    Exception
        What a simulation or `measure` raises, with a note naming the
        configuration's index and seed.
    """
    configs = [dict(c) for c in configs]
    steps = _vandrel._check_steps(steps)
    for index, config in enumerate(configs):
        try:
            _simulation(config)
        except (TypeError, ValueError) as e:
            e.add_note(f"in configuration {index} of the sweep")
            raise
    if chunksize is not None:
        if isinstance(chunksize, bool) or not isinstance(chunksize, int) or chunksize < 1:
            raise ValueError(f"chunksize must be a whole number of at least 1, not {chunksize!r}")
    if workers is not None:
        if isinstance(workers, bool) or not isinstance(workers, int) or workers < 1:
            raise ValueError(f"workers must be a whole number of at least 1, not {workers!r}")
    bar = _Progress(len(configs), progress)
    try:
        if not configs:
            results = []
        elif client is not None:
            results = _sweep_dask(client, configs, steps, measure, record, chunksize, bar)
        else:
            workers = workers or _default_workers()
            if workers <= 1 or len(configs) <= 1:
                results = []
                for first, chunk in _chunks(configs, chunksize or _SERIAL_CHUNK):
                    results.extend(run_chunk(first, chunk, steps, measure, record))
                    bar.step(len(chunk))
            else:
                results = _sweep_pool(workers, configs, steps, measure, record, chunksize, bar)
    finally:
        bar.finish()
    return results


# The pool kept between sweeps: (workers, executor), made on first use.
_pool_lock = threading.Lock()
_pool = None


def _get_pool(workers, fresh=False):
    global _pool
    with _pool_lock:
        if _pool is not None and (fresh or _pool[0] != workers):
            _pool[1].shutdown(wait=False, cancel_futures=True)
            _pool = None
        if _pool is None:
            # Fresh interpreters, not copies of this one: a copy would inherit
            # the locks of whatever threads this process runs (a Dask
            # client's, a notebook's) in the state they happened to be in.
            context = multiprocessing.get_context("spawn")
            _pool = (workers, concurrent.futures.ProcessPoolExecutor(max_workers=workers,
                                                                     mp_context=context))
        return _pool[1]


def shutdown():
    """Ends the processes that sweeps without a client keep for the next one."""
    global _pool
    with _pool_lock:
        if _pool is not None:
            _pool[1].shutdown(wait=True, cancel_futures=True)
            _pool = None


atexit.register(shutdown)


def _sweep_pool(workers, configs, steps, measure, record, chunksize, bar):
    pickled = _pickler.dumps(measure)
    chunks = _chunks(configs, chunksize or _default_chunksize(len(configs), workers))
    values = {}
    for attempt in range(_POOL_RETRIES + 1):
        pool = _get_pool(workers, fresh=attempt > 0)
        pending = [c for c in chunks if c[0] not in values]
        futures = {pool.submit(_run_chunk_pickled, first, chunk, steps, pickled, record): first
                   for first, chunk in pending}
        try:
            for future in concurrent.futures.as_completed(futures):
                first = futures[future]
                values[first] = future.result()
                bar.step(len(values[first]))
            break
        except concurrent.futures.process.BrokenProcessPool:
            if attempt == _POOL_RETRIES:
                raise
        except BaseException:
            for future in futures:
                future.cancel()
            raise
    return [v for first, _ in chunks for v in values[first]]


# The check run on every worker before a Dask sweep: None if the modules
# import and the measure unpickles, else (module, why). It is made from this
# text in a module of its own that no worker has, so that it travels by value
# and a worker without vandrel runs it all the same.
_PROBE_SOURCE = """
def probe(modules, pickled_measure):
    import importlib
    for name in modules:
        try:
            importlib.import_module(name)
        except Exception as e:
            return (name, type(e).__name__ + ": " + str(e))
    try:
        importlib.import_module("cloudpickle").loads(pickled_measure)
    except ModuleNotFoundError as e:
        return (e.name or "a module of the measure", type(e).__name__ + ": " + str(e))
    except Exception as e:
        return ("the measure", type(e).__name__ + ": " + str(e))
    return None
"""


def _probe():
    namespace = {"__name__": "vandrel_sweep_worker_check"}
    exec(compile(_PROBE_SOURCE, "<vandrel sweep check>", "exec"), namespace)
    return namespace["probe"]


def _check_workers(client, measure):
    """Every worker of the cluster imports vandrel and unpickles the measure,
    or RuntimeError names the worker and the module, within _CHECK_SECONDS:
    a worker that cannot would fail every task of the sweep, and Dask can
    leave such a sweep waiting for ever."""
    import cloudpickle

    probe, pickled = _probe(), cloudpickle.dumps(measure)
    box = {}

    def ask():
        try:
            box["answers"] = client.run(probe, ["vandrel", "vandrel._vandrel"], pickled,
                                        on_error="return")
        except BaseException as e:  # noqa: BLE001 - handed to the waiting thread
            box["answers"] = e

    thread = threading.Thread(target=ask, daemon=True)
    thread.start()
    thread.join(_CHECK_SECONDS)
    address = getattr(client.scheduler, "address", "the cluster")
    if "answers" not in box:
        raise RuntimeError(f"vandrel.sweep: the workers of {address} did not answer within "
                           f"{_CHECK_SECONDS} s whether they can import vandrel")
    answers = box["answers"]
    if isinstance(answers, BaseException):
        raise RuntimeError(f"vandrel.sweep: the workers of {address} could not be checked: "
                           f"{answers}") from answers
    if not answers:
        raise RuntimeError(f"vandrel.sweep: the cluster at {address} has no workers")
    for worker, answer in sorted(answers.items()):
        if isinstance(answer, BaseException):
            raise RuntimeError(f"vandrel.sweep: worker {worker} failed the import check: {answer}")
        if answer is not None:
            module, why = answer
            raise RuntimeError(f"vandrel.sweep: worker {worker} cannot import {module} ({why}); "
                               f"the workers need vandrel and the measure's module on their path")


def _sweep_dask(client, configs, steps, measure, record, chunksize, bar):
    from distributed import as_completed

    _check_workers(client, measure)
    workers = max(1, len(client.scheduler_info().get("workers", {})))
    chunks = _chunks(configs, chunksize or _default_chunksize(len(configs), workers))
    futures = [client.submit(run_chunk, first, chunk, steps, measure, record, pure=False)
               for first, chunk in chunks]
    sizes = {future.key: len(chunk) for future, (_, chunk) in zip(futures, chunks)}
    try:
        for future in as_completed(futures):
            bar.step(sizes[future.key])
        parts = client.gather(futures)
    except BaseException:
        client.cancel(futures)
        raise
    return [v for part in parts for v in part]
