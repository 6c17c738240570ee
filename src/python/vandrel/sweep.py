"""Many simulations at once: one per configuration, on this machine's cores or
on a Dask cluster, with results in the order of the configurations.

The configurations travel in chunks: each task (a process of the pool, or a
Dask task) runs a chunk of them together in one process, which keeps the cost
of a task (serialising it, starting it, sending its values back) small beside
the simulations. By default every worker gets one chunk, its cells filling
whole blocks of the batch engine. The pool's processes stay alive between
sweeps, so only the first sweep of a script pays for starting them;
``shutdown()`` ends them (they also end with the interpreter)."""

import atexit
import math
import os
import threading

from . import _vandrel
from .process_pool import ProcessPool
from .simulation import Simulation

try:  # Functions defined in a script or a notebook travel by value.
    import cloudpickle as _pickler
except ImportError:  # pragma: no cover - cloudpickle comes with dask
    import pickle as _pickler

# How many times in one sweep a process of the pool may die, each replaced
# and its chunk run again (Dask's own default for a lost worker is 3 as well).
_POOL_RETRIES = 3
# Configurations run together in this process when nothing else says how
# many: a whole wide block of the batch engine's cells (model/cell_batch.h).
_SERIAL_CHUNK = 32
# The cells of the batch engine's narrow block: a chunk of more cells than
# this is rounded up to whole narrow blocks, whose lanes are stepped taken or
# not.
_LANES = _vandrel._NARROW_BLOCK_LANES
# The largest chunk given to one task by default (four wide blocks): beyond
# it, a worker done early takes another chunk, and a lost worker's chunk to
# run again stays small.
_LARGEST_CHUNK = 128


def _simulation(config):
    import vandrel  # the package, whatever the class of its simulations
    return vandrel.Simulation(**config)


class _Checked(Simulation):
    # Simulation's own __init__, its keywords and defaults, with the module's
    # check of the arguments in place of making the simulation.
    _made = staticmethod(_vandrel._check_setup)


def _check_config(config):
    """The TypeError or ValueError that Simulation(**config) would raise, if
    any, without making the simulation (a sweep checks every configuration
    before anything runs, and making each twice would double the cost of
    short runs)."""
    _Checked(**config)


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


# The measures this process has unpickled, by their pickle: each chunk of a
# sweep brings the same one, and unpickling it can import modules.
_measures = {}
_MEASURES_KEPT = 8


def _measure_of(pickled_measure):
    measure = _measures.get(pickled_measure)
    if measure is None:
        measure = _pickler.loads(pickled_measure)
        if len(_measures) >= _MEASURES_KEPT:
            _measures.clear()
        _measures[pickled_measure] = measure
    return measure


def _run_chunk_pickled(first, configs, steps, pickled_measure, record):
    return run_chunk(first, configs, steps, _measure_of(pickled_measure), record)


class _Progress:
    """A progress bar of the simulations done (tqdm, on standard error), or
    nothing."""

    def __init__(self, total, enabled):
        self.bar = None
        if enabled:
            from tqdm.auto import tqdm
            self.bar = tqdm(total=total, desc="sweep", unit="sim")

    @property
    def shown(self):
        return self.bar is not None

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
    # One chunk per worker: every further chunk a worker takes costs it a
    # round trip (a few milliseconds with Dask). A share of more than a
    # narrow block is rounded up to whole ones: the batch engine steps a
    # block's empty lanes all the same, so the full blocks take no longer and
    # leave fewer workers busy. (Rounded or not, the busiest worker has as
    # many blocks.) Few configurations per worker are not rounded: cells too
    # few for a batch run alone, each faster than a block.
    share = math.ceil(count / max(workers, 1))
    if share > _LANES:
        share = _LANES * math.ceil(share / _LANES)
    return max(1, min(share, _LARGEST_CHUNK))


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
        Submit one task per chunk to this cluster. A task first imports
        ``vandrel`` and unpickles the measure: a worker that cannot raises
        RuntimeError naming the worker and the module (within seconds, with
        its first task). A worker lost during the sweep has its tasks run
        again by Dask's rules; the sweep completes or raises. Without a
        client the simulations run on a pool of processes of this machine.
    workers : int, optional
        The pool's processes (default: one per core of this machine;
        ``workers=1`` runs them in this process). The pool's processes are
        not copies of this one (on Linux, multiprocessing's fork server,
        which has imported vandrel, forks them); each imports the calling
        script again, so a script keeps its sweep under ``if __name__ ==
        "__main__":``. All of them start with the first sweep and stay alive
        for the next with as many workers, until ``sweep_shutdown()`` or the
        end of the interpreter; a process that dies is replaced and its
        chunk runs again, up to three deaths in a sweep (then
        BrokenProcessPool).
    chunksize : int, optional
        Configurations per task (default: an even share per worker, or per
        thread of a cluster, rounded up to whole blocks of 8 cells of the
        batch engine when it is larger, and at most 128; 32 in this
        process).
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
        For a cluster without workers, or whose workers cannot import
        ``vandrel`` or the measure.
    Exception
        What a simulation or `measure` raises, with a note naming the
        configuration's index and seed.
    """
    configs = [dict(c) for c in configs]
    steps = _vandrel._check_steps(steps)
    for index, config in enumerate(configs):
        try:
            _check_config(config)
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


# The pool kept between sweeps, made on first use.
_pool_lock = threading.Lock()
_pool = None


def _get_pool(workers):
    global _pool
    with _pool_lock:
        if _pool is not None and (_pool.workers != workers or not _pool.usable):
            _pool.shutdown()
            _pool = None
        if _pool is None:
            _pool = ProcessPool(workers, _run_chunk_pickled, _POOL_RETRIES)
        return _pool


def shutdown():
    """Ends the processes that sweeps without a client keep for the next one."""
    global _pool
    with _pool_lock:
        if _pool is not None:
            _pool.shutdown()
            _pool = None


atexit.register(shutdown)


def _sweep_pool(workers, configs, steps, measure, record, chunksize, bar):
    pickled = _pickler.dumps(measure)
    chunks = _chunks(configs, chunksize or _default_chunksize(len(configs), workers))
    values = {}

    def done(first, chunk_values):
        values[first] = chunk_values
        bar.step(len(chunk_values))

    _get_pool(workers).map([(first, (first, chunk, steps, pickled, record))
                            for first, chunk in chunks], done)
    return [v for first, _ in chunks for v in values[first]]


# The task of a Dask sweep, made from this text in a module of its own that no
# worker has, so that it travels by value and a worker without vandrel runs it
# all the same: it imports vandrel and unpickles its chunk and the measure,
# and a worker that cannot raises RuntimeError naming itself and the module.
# (A task whose function the worker cannot unpickle can leave the sweep
# waiting for ever.) So every worker that runs a chunk is checked, one that
# joins during the sweep too, at no cost of a round trip of its own.
_TASK_SOURCE = """
def run_checked(first, pickled_chunk, steps, pickled_measure, record):
    import importlib

    def refused(module, error):
        try:
            worker = importlib.import_module("distributed").get_worker().address
        except Exception:
            worker = "(not a Dask worker)"
        return RuntimeError(f"vandrel.sweep: worker {worker} cannot import {module} "
                            f"({type(error).__name__}: {error}); the workers need vandrel "
                            f"and the measure's module on their path")

    def unpickled(what, load, pickled):
        try:
            return load(pickled)
        except ModuleNotFoundError as e:
            raise refused(e.name or "a module of " + what, e) from None
        except Exception as e:
            raise refused(what, e) from None

    try:
        sweep = importlib.import_module("vandrel.sweep")
    except Exception as e:
        raise refused("vandrel", e) from None

    chunk = unpickled("the configurations", sweep._pickler.loads, pickled_chunk)
    measure = unpickled("the measure", sweep._measure_of, pickled_measure)
    return sweep.run_chunk(first, chunk, steps, measure, record)
"""


def _by_value(source, name):
    namespace = {"__name__": "vandrel_sweep_task"}
    exec(compile(source, "<vandrel sweep task>", "exec"), namespace)
    return namespace[name]


_run_checked = _by_value(_TASK_SOURCE, "run_checked")


def _sweep_dask(client, configs, steps, measure, record, chunksize, bar):
    from distributed import as_completed

    # One chunk per thread of the cluster (a worker may run several at once).
    threads = sum(client.nthreads().values())
    if threads == 0:
        address = getattr(client.scheduler, "address", "the cluster")
        raise RuntimeError(f"vandrel.sweep: the cluster at {address} has no workers")
    chunks = _chunks(configs, chunksize or _default_chunksize(len(configs), threads))
    # All chunks in one message to the scheduler (a client sends its messages
    # at most every 10 ms), the measure pickled once; positional arguments
    # only, which Dask passes without wrapping the task in a call of its own.
    count, pickled = len(chunks), _pickler.dumps(measure)
    futures = client.map(_run_checked, [first for first, _ in chunks],
                         [_pickler.dumps(chunk) for _, chunk in chunks], [steps] * count,
                         [pickled] * count, [record] * count, pure=False)
    sizes = {future.key: len(chunk) for future, (_, chunk) in zip(futures, chunks)}
    try:
        if bar.shown:
            for future in as_completed(futures):
                if future.status != "finished":
                    break  # gather raises its error now
                bar.step(sizes[future.key])
        parts = client.gather(futures)
    except BaseException:
        client.cancel(futures)
        raise
    return [v for part in parts for v in part]
