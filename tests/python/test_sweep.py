"""sweep: the same numbers in the same order serially, on a process pool and
on a Dask cluster, whatever the chunks; errors that say where they happened;
workers that cannot import, and workers that die."""

import functools
import logging
import os
import pathlib
import signal
import subprocess
import sys
import textwrap
import time
from concurrent.futures.process import BrokenProcessPool

import pytest

import vandrel


def config(frequency, seed):
    """Inputs 7 to 9 trained at `frequency` from step 800 to 1600, the others random."""
    rows = [{"mode": "random", "entries": [(10, 40)]}] * 16
    for k in (6, 7, 8):
        rows[k] = {"mode": "ext", "entries": [(0, 25), (800, frequency), (1600, 25)]}
    return {"schedule": rows, "seed": seed}


def measure(sim, result):
    return (float(sim.ltp[7]), int(result["fired"][1600:].sum()), sim.current_step)


def pid_measure(sim, result):
    return os.getpid()


CONFIGS = [config(f, s) for f in (20, 100, 250) for s in (1, 2)]


def measure_killing_once(marker, kill_at, sim, result):
    """measure, but the first time it meets the configuration whose LTP value
    is kill_at it kills its own process (and leaves a marker file)."""
    marker = pathlib.Path(marker)
    if float(sim.ltp[7]) == kill_at and not marker.exists():
        marker.write_text("killed")
        os.kill(os.getpid(), signal.SIGKILL)
    return measure(sim, result)


def broken(fail_at, sim, result):
    if float(sim.ltp[7]) == fail_at:
        raise ArithmeticError("no measure")
    return 0


@pytest.fixture(scope="module")
def serial():
    return vandrel.sweep(CONFIGS, 2000, measure, workers=1)


@pytest.fixture(scope="module")
def cluster():
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None,
                                  silence_logs=logging.CRITICAL) as cluster, \
            distributed.Client(cluster) as client:
        yield client


def test_serial_runs_each_config_as_alone(serial):
    alone = []
    for c in CONFIGS:
        sim = vandrel.Simulation(**c)
        alone.append(measure(sim, sim.run(2000)))
    assert serial == alone
    # The configs differ, and their results show it (in config order).
    assert len(set(serial)) == len(CONFIGS)
    assert serial[0][0] < serial[2][0] < serial[4][0]


@pytest.mark.parametrize("chunksize", [None, 1, 4, 100])
def test_process_pool_equals_serial(serial, chunksize):
    assert vandrel.sweep(CONFIGS, 2000, measure, workers=2, chunksize=chunksize) == serial
    # Functions made on the spot travel too.
    assert vandrel.sweep(CONFIGS, 2000, lambda sim, r: measure(sim, r), workers=3,
                         chunksize=chunksize) == serial


@pytest.mark.dask
@pytest.mark.parametrize("chunksize", [None, 1, 4])
def test_local_cluster_equals_serial(serial, cluster, chunksize):
    assert vandrel.sweep(CONFIGS, 2000, measure, client=cluster, chunksize=chunksize) == serial


def everything(sim, trace):
    """All a run leaves: its trace, the firings, the memory, and 300 steps more."""
    more = sim.run(300)
    return ({name: trace[name].tobytes() for name in trace}, sim.spike_steps.tobytes(),
            sim.ltp.tobytes(), sim.current_step, more["soma_pot"].tobytes())


def after_summary(sim, summary):
    """All an unrecorded run leaves, and 300 steps more."""
    return (summary, sim.spike_steps.tobytes(), sim.ltp.tobytes(), sim.current_step,
            sim.run(300)["soma_pot"].tobytes())


@pytest.mark.dask
def test_configs_run_together_equal_each_run_alone(tmp_path, cluster):
    # Enough configurations for the batch engine to take them together, of
    # every kind: periodic, random, changed parameters, views.
    configs = [config(f, s) for f in (10, 40, 100, 160, 220, 300) for s in (3, 4, 5)]
    configs += [{"seed": s, "params": {"Treshold": -56, "SleepC": 4}} for s in (1, 2, 3)]
    configs += [{"seed": 9, "views": ["numerical", "model", "phase"]}, {"seed": 10}]
    alone = []
    for c in configs:
        sim = vandrel.Simulation(**c)
        alone.append(everything(sim, sim.run(2500)))
    assert vandrel.sweep(configs, 2500, everything, workers=1) == alone
    assert vandrel.sweep(configs, 2500, everything, workers=2, chunksize=12) == alone
    # Unrecorded, the cells of a chunk are stepped together by the batch
    # engine: the simulations end the same all the same.
    alone = []
    for c in configs:
        sim = vandrel.Simulation(**c)
        alone.append(after_summary(sim, sim.run(2500, record=False)))
    assert vandrel.sweep(configs, 2500, after_summary, workers=1, record=False) == alone
    assert vandrel.sweep(configs, 2500, after_summary, workers=2, chunksize=12,
                         record=False) == alone
    # The default chunks of a cluster: whole narrow blocks and one with empty lanes.
    assert vandrel.sweep(configs, 2500, after_summary, client=cluster, record=False) == alone


def test_the_pool_stays_for_the_next_sweep():
    first = set(vandrel.sweep([{"seed": s} for s in range(8)], 10, pid_measure, workers=2,
                              chunksize=1))
    second = set(vandrel.sweep([{"seed": s} for s in range(8)], 10, pid_measure, workers=2,
                               chunksize=1))
    assert os.getpid() not in first
    # The pool starts its processes as work comes, so the second sweep may
    # find one more; it finds the first sweep's still there.
    assert second & first
    vandrel.sweep_shutdown()
    third = set(vandrel.sweep([{"seed": s} for s in range(4)], 10, pid_measure, workers=2))
    assert not third & first


def test_unrecorded_sweep(serial):
    firings = vandrel.sweep(CONFIGS, 2000, lambda sim, summary: summary["firings"],
                            workers=2, record=False)
    assert firings == [len(vandrel.Simulation(**c).run(2000)["fired"].nonzero()[0])
                       for c in CONFIGS]


def test_bad_arguments_are_refused_before_anything_runs():
    ran = []
    with pytest.raises(ValueError) as raised:
        vandrel.sweep([{"seed": 1}, {"seed": -1}], 10, lambda s, r: ran.append(1), workers=1)
    assert str(raised.value) == "seed: -1 is out of range (0 to 18446744073709551615)"
    assert "in configuration 1 of the sweep" in raised.value.__notes__
    for bad in ({"chunksize": 0}, {"chunksize": 1.5}, {"workers": 0}, {"workers": True}):
        with pytest.raises(ValueError, match=list(bad)[0]):
            vandrel.sweep([{"seed": 1}], 10, lambda s, r: ran.append(1), **bad)
    assert ran == []


# The sweep checks every configuration before anything runs, without making
# its simulation: it must refuse exactly what Simulation refuses, in its words.
@pytest.mark.parametrize("bad", [
    {"seed": "1"},
    {"seed": 2**64},
    {"sed": 3},
    {"views": ["linear", "phasse"]},
    {"params": {"LSW": 2}},
    {"params": {"Threshold": -55}},
    {"schedule": [{"mode": "ext", "entries": [(0, 25)]}] * 15},
    {"schedule": [{"mode": "ext", "entries": [(0, True)]}] * 16},
    {"schedule": [{"mode": "random"}] * 16},
    {"schedule": [{"mode": "random", "entries": [(30, 20)]}] * 16},
    {"experiment": "no such experiment"},
])
def test_a_sweep_refuses_what_a_simulation_refuses(bad):
    with pytest.raises((TypeError, ValueError)) as alone:
        vandrel.Simulation(**bad)
    with pytest.raises(alone.type) as swept:
        vandrel.sweep([{"seed": 1}, bad], 10, measure, workers=2)
    assert str(swept.value) == str(alone.value)
    assert "in configuration 1 of the sweep" in swept.value.__notes__


@pytest.mark.dask
def test_errors_of_measure_name_the_configuration_and_its_seed(serial, cluster):
    for where in ({"workers": 1}, {"workers": 2}, {"workers": 2, "chunksize": 4},
                  {"client": cluster}, {"client": cluster, "chunksize": 1, "progress": True}):
        with pytest.raises(ArithmeticError, match="no measure") as raised:
            vandrel.sweep(CONFIGS, 2000, functools.partial(broken, serial[3][0]), **where)
        assert "in configuration 3 of the sweep (seed 2)" in raised.value.__notes__, where


def test_empty_sweep():
    assert vandrel.sweep([], 2000, measure) == []


def test_progress_is_shown_only_when_asked(capfd):
    vandrel.sweep(CONFIGS[:2], 10, measure, workers=1)
    assert capfd.readouterr().err == ""
    vandrel.sweep(CONFIGS[:2], 10, measure, workers=1, progress=True)
    err = capfd.readouterr().err
    assert "sweep" in err and "2/2" in err


def test_a_killed_pool_process_loses_and_repeats_nothing(serial, tmp_path):
    killing = functools.partial(measure_killing_once, tmp_path / "killed", serial[3][0])
    assert vandrel.sweep(CONFIGS, 2000, killing, workers=2, chunksize=2) == serial
    assert (tmp_path / "killed").exists()


def measure_killing_always(sim, result):
    os.kill(os.getpid(), signal.SIGKILL)


def measure_failing_first(first, sim, result):
    """Fails at once where `measure` gives `first`, and takes its time for
    the others, which are still running when the sweep raises."""
    if measure(sim, result) == first:
        raise ArithmeticError("no measure")
    time.sleep(0.3)
    return measure(sim, result)


def unpicklable_value(sim, result):
    return lambda: None


def test_a_pool_that_went_wrong_serves_the_next_sweep_right(serial):
    """What is left of a sweep that ended badly (processes that died, values
    still on their way, a value that could not travel) neither hangs that
    sweep nor reaches the next one."""
    vandrel.sweep_shutdown()
    # A process that dies at every chunk: replaced three times, then the
    # sweep gives up.
    with pytest.raises(BrokenProcessPool, match="died 4 times"):
        vandrel.sweep(CONFIGS, 10, measure_killing_always, workers=2, chunksize=1)
    assert vandrel.sweep(CONFIGS, 2000, measure, workers=2, chunksize=1) == serial
    # An error while the other process still runs its chunk: that chunk's
    # value, when it comes, is not taken for one of the next sweep.
    with pytest.raises(ArithmeticError, match="no measure"):
        vandrel.sweep(CONFIGS, 2000, functools.partial(measure_failing_first, serial[0]),
                      workers=2, chunksize=1)
    assert vandrel.sweep(CONFIGS, 2000, measure, workers=2, chunksize=1) == serial
    # A value that cannot go back to this process is an error that says so.
    with pytest.raises(RuntimeError, match="cannot be pickled"):
        vandrel.sweep(CONFIGS, 10, unpicklable_value, workers=2)
    assert vandrel.sweep(CONFIGS, 2000, measure, workers=2) == serial
    # A process killed between sweeps is replaced by the next one.
    pids = set(vandrel.sweep(CONFIGS, 10, pid_measure, workers=2, chunksize=1))
    victim = pids.pop()
    os.kill(victim, signal.SIGKILL)
    assert vandrel.sweep(CONFIGS, 2000, measure, workers=2, chunksize=1) == serial
    assert victim not in vandrel.sweep(CONFIGS, 10, pid_measure, workers=2, chunksize=1)


def test_ctrl_c_ends_a_pool_sweep_and_the_next_one_runs(tmp_path):
    script = tmp_path / "interrupted.py"
    script.write_text(textwrap.dedent("""
        import vandrel

        def firings(sim, summary):
            return summary["firings"]

        if __name__ == "__main__":
            configs = [{"seed": s} for s in range(4)]
            first = vandrel.sweep(configs, 2000, firings, workers=2, record=False)
            print("ready", flush=True)
            try:  # hours of steps, were it not interrupted
                vandrel.sweep(configs, 2_000_000_000, firings, workers=2, record=False)
            except KeyboardInterrupt:
                print("interrupted", flush=True)
            print(vandrel.sweep(configs, 2000, firings, workers=2, record=False) == first)
    """))
    process = subprocess.Popen([sys.executable, str(script)], stdout=subprocess.PIPE, text=True)
    try:
        assert process.stdout.readline() == "ready\n"
        time.sleep(0.5)
        process.send_signal(signal.SIGINT)
        out, _ = process.communicate(timeout=60)
    finally:
        process.kill()
    assert out == "interrupted\nTrue\n"


@pytest.mark.dask
def test_a_killed_dask_worker_loses_and_repeats_nothing(serial, tmp_path):
    distributed = pytest.importorskip("distributed")
    killing = functools.partial(measure_killing_once, tmp_path / "killed", serial[3][0])
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None,
                                  silence_logs=logging.CRITICAL) as cluster, \
            distributed.Client(cluster) as client:
        assert vandrel.sweep(CONFIGS, 2000, killing, client=client, chunksize=1) == serial
    assert (tmp_path / "killed").exists()


@pytest.mark.dask
@pytest.mark.parametrize("needs_it", ["measure", "configuration"])
def test_a_module_the_workers_cannot_import_is_named_at_once(cluster, tmp_path, monkeypatch,
                                                               needs_it):
    # A module this process can import and the cluster's workers, started
    # before it existed, cannot: the measure's, or that of a value in a
    # configuration.
    (tmp_path / "only_here.py").write_text("def measure(sim, result):\n    return 1\n\n"
                                           "class Value(float):\n    pass\n")
    monkeypatch.syspath_prepend(str(tmp_path))
    import only_here
    configs, measured = CONFIGS, only_here.measure
    if needs_it == "configuration":
        configs = CONFIGS[:3] + [{**CONFIGS[3], "params": {"LSW": only_here.Value(0.5)}}]
        measured = measure
    started = time.monotonic()
    with pytest.raises(RuntimeError, match=r"worker tcp://.* cannot import only_here"):
        vandrel.sweep(configs, 10, measured, client=cluster, chunksize=1)
    assert time.monotonic() - started < 30


@pytest.mark.dask
def test_a_cluster_without_workers_is_refused_at_once():
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(n_workers=0, processes=True, dashboard_address=None,
                                  silence_logs=logging.CRITICAL) as empty, \
            distributed.Client(empty) as client:
        with pytest.raises(RuntimeError, match=r"the cluster at tcp://.* has no workers"):
            vandrel.sweep(CONFIGS, 10, measure, client=client)


@pytest.mark.dask
def test_workers_without_vandrel_are_named_at_once(tmp_path):
    distributed = pytest.importorskip("distributed")
    # A cluster in a process of its own whose workers do not have the package.
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    script = textwrap.dedent("""
        import logging, sys, time
        from distributed import LocalCluster
        cluster = LocalCluster(n_workers=1, threads_per_worker=1, processes=True,
                               dashboard_address=None, silence_logs=logging.CRITICAL)
        print(cluster.scheduler_address, flush=True)
        sys.stdin.read()
    """)
    server = subprocess.Popen([sys.executable, "-c", script], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True, env=env, cwd=tmp_path)
    try:
        address = server.stdout.readline().strip()
        assert address.startswith("tcp://"), address
        with distributed.Client(address) as client:
            started = time.monotonic()
            with pytest.raises(RuntimeError, match=r"worker tcp://.* cannot import vandrel"):
                vandrel.sweep(CONFIGS, 10, measure, client=client)
            assert time.monotonic() - started < 30
    finally:
        server.stdin.close()
        server.wait(timeout=60)
