"""Simulations are independent: two run in two threads at once give what
each gives alone (each owns its cell, its schedule and its random generator)."""

import ast
import subprocess
import sys
import threading

import numpy as np
import pytest

import vandrel
from conftest import RANDOM_SCHEDULE, assert_same_bits


@pytest.mark.parametrize("seeds", [(7, 7), (7, 8)])
def test_two_threads_equal_each_alone(seeds):
    steps = 200_000
    alone = [vandrel.Simulation(schedule=RANDOM_SCHEDULE, seed=s).run(steps) for s in seeds]
    sims = [vandrel.Simulation(schedule=RANDOM_SCHEDULE, seed=s) for s in seeds]
    together = [None, None]
    start = threading.Barrier(2)

    def run(k):
        start.wait()
        # Short runs, so that the two threads' steps interleave many times.
        parts = [sims[k].run(1000) for _ in range(steps // 1000)]
        together[k] = {name: np.concatenate([p[name] for p in parts])
                       for name in parts[0]}

    threads = [threading.Thread(target=run, args=(k,)) for k in range(2)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for k in range(2):
        assert_same_bits(together[k], alone[k])


def test_a_new_simulation_leaves_a_running_one_alone():
    expected = vandrel.Simulation(schedule=RANDOM_SCHEDULE, seed=7).run(3000)
    sim = vandrel.Simulation(schedule=RANDOM_SCHEDULE, seed=7)
    first = sim.run(1500)
    other = vandrel.Simulation(schedule=RANDOM_SCHEDULE, seed=99)
    other.run(700)
    second = sim.run(1500)
    joined = {name: np.concatenate([first[name], second[name]])
              for name in first}
    assert_same_bits(joined, expected)


# The first thing a fresh interpreter does: four simulations in four threads,
# before numpy was imported anywhere. The module is ready for numpy when it
# loads, so no thread waits for numpy's API while another holds the GIL; a
# hang shows as the timeout. Repeated, since a race need not show every time.
# Once through the package, and once through the compiled core alone (the
# package imports numpy itself; the core must not count on that).
FRESH_THREADS = """
import sys
import threading
if sys.argv[1] == "core":
    import importlib.util
    import types
    found = importlib.util.find_spec("vandrel")
    package = types.ModuleType("vandrel")
    package.__path__ = found.submodule_search_locations
    sys.modules["vandrel"] = package
    from vandrel import _vandrel
    # The first array comes before any argument that would have numpy
    # imported on the way.
    def simulation(seed):
        core = _vandrel.SimulationCore(None, None, None, (), None)
        core.spike_clock
        return core
else:
    import vandrel
    def simulation(seed):
        return vandrel.Simulation(seed=seed)
results = [None] * 4
def run(k):
    results[k] = int(simulation(k).run(1000, True)["fired"].sum())
threads = [threading.Thread(target=run, args=(k,)) for k in range(4)]
for t in threads:
    t.start()
for t in threads:
    t.join()
print(results)
"""


@pytest.mark.parametrize("attempt", range(5))
@pytest.mark.parametrize("way", ["package", "core"])
def test_threads_first_thing_in_a_fresh_interpreter(way, attempt):
    done = subprocess.run([sys.executable, "-c", FRESH_THREADS, way], capture_output=True,
                          text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    firings = ast.literal_eval(done.stdout)
    assert len(firings) == 4 and all(f > 0 for f in firings)


# One simulation serves one call at a time: during another thread's run a
# call says so (and repr says it runs) instead of waiting or reaching the cell.
def test_a_simulation_in_use_by_another_thread_says_so():
    sim = vandrel.Simulation(seed=1)
    worker = threading.Thread(target=lambda: sim.run(10_000_000, record=False))
    worker.start()
    try:
        busy = None
        while worker.is_alive() and busy is None:
            try:
                sim.current_step
            except RuntimeError as e:
                busy = e
        if busy is None:
            pytest.skip("the run ended before it was seen running")
        assert str(busy) == "this simulation is in use by another thread"
        assert repr(sim) in ("<vandrel.Simulation, running in another thread>",
                             "<vandrel.Simulation at step 10000000 (5000000.0 ms): seed=1, "
                             "params=default, schedule=default, views=none>")
    finally:
        worker.join()
    assert sim.current_step == 10_000_000
