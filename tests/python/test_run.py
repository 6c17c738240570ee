"""sim.run: the same values, bit for bit, as vandrel-batch --trace."""

import os
import signal
import threading
import time
import tracemalloc

import numpy as np
import pytest

import vandrel
from conftest import RANDOM_SCHEDULE, assert_same_bits, batch_trace, run_batch


@pytest.mark.parametrize("steps, seed, schedule", [
    (2000, 1, None),                # the default long-term potentiation run
    (3000, 7, RANDOM_SCHEDULE),     # random inputs drawn from the seed
])
def test_run_equals_batch_trace(steps, seed, schedule):
    options = ["--steps", steps, "--seed", seed] + (["--schedule", schedule] if schedule else [])
    expected = batch_trace(*options)
    sim = vandrel.Simulation(schedule=schedule, seed=seed)
    assert_same_bits(sim.run(steps), expected)
    assert sim.current_step == steps


def test_params_equal_batch_set():
    params = {"Treshold": -55, "LSW": 0.25, "Clog": 1.5, "EPSPd": 2.5, "SleepC": 20}
    options = [a for name, value in params.items() for a in ("--set", f"{name}={value}")]
    expected = batch_trace("--steps", 3000, "--seed", 7, "--schedule", RANDOM_SCHEDULE, *options)
    sim = vandrel.Simulation(schedule=RANDOM_SCHEDULE, seed=7, params=params)
    assert_same_bits(sim.run(3000), expected)
    # numpy numbers are numbers too.
    numpy_params = {"Treshold": np.int64(-55), "LSW": np.float64(0.25), "Clog": np.float32(1.5),
                    "EPSPd": 2.5, "SleepC": np.uint8(20)}
    again = vandrel.Simulation(schedule=RANDOM_SCHEDULE, seed=7, params=numpy_params)
    assert_same_bits(again.run(3000), expected)


def test_runs_continue_from_the_current_step():
    expected = batch_trace("--steps", 3000, "--seed", 7, "--schedule", RANDOM_SCHEDULE)
    sim = vandrel.Simulation(schedule=RANDOM_SCHEDULE, seed=7)
    parts = [sim.run(799), sim.run(0), sim.run(1), sim.run(2200)]
    joined = {name: np.concatenate([p[name] for p in parts]) for name in expected}
    assert_same_bits(joined, expected)


def test_default_schedule_rows_give_the_default_run():
    rows = vandrel.default_schedule()
    assert len(rows) == 16
    assert rows[0] == {"mode": "ext", "entries": [(0, 22)]}
    assert rows[7] == {"mode": "ext", "entries": [(0, 25), (800, 100), (1600, 25)]}
    assert_same_bits(vandrel.Simulation(schedule=rows, seed=1).run(2000),
                     batch_trace("--steps", 2000, "--seed", 1))


def test_edited_schedule_equals_the_batch_run_of_its_saved_file(tmp_path):
    rows = vandrel.default_schedule()
    rows[0] = {"mode": "random", "entries": [(5, 80)]}
    rows[13] = {"mode": "random", "entries": [[20, 200]]}
    # Given out of order: the schedule editor's list stands sorted by step.
    rows[3] = {"mode": "ext", "entries": [(900, 300), (0, 40), (500, 0)]}
    sim = vandrel.Simulation(schedule=rows, seed=3)
    saved = sim.save(tmp_path)
    expected = batch_trace("--steps", 2500, "--seed", 3, "--schedule", saved + "frequencies.txt")
    assert_same_bits(sim.run(2500), expected)
    assert vandrel.Simulation(schedule=saved + "frequencies.txt").run(0)["step"].size == 0


def test_unrecorded_run_leaves_the_same_cell_and_a_summary():
    recorded, unrecorded = vandrel.Simulation(seed=1), vandrel.Simulation(seed=1)
    trace = recorded.run(20000)
    summary = unrecorded.run(20000, record=False)
    assert summary == {"steps": 20000, "firings": int(trace["fired"].sum()),
                       "current_step": 20000}
    assert np.array_equal(unrecorded.spike_clock, recorded.spike_clock)
    assert np.array_equal(unrecorded.spike_steps, recorded.spike_steps)
    assert unrecorded.spike_clock.dtype == np.uint16
    assert unrecorded.ltp.dtype == np.float32
    assert unrecorded.ltp.view(np.uint32).tolist() == trace["ltp"][-1].view(np.uint32).tolist()
    batch_summary = run_batch("--steps", 20000, "--seed", 1).stdout
    assert f"firings: {summary['firings']}\n" in batch_summary


def test_unrecorded_run_takes_no_memory_per_step():
    sim = vandrel.Simulation(seed=1)
    sim.run(1, record=False)
    tracemalloc.start()
    try:
        sim.run(1_000_000, record=False)
        _, peak = tracemalloc.get_traced_memory()
    finally:
        tracemalloc.stop()
    assert peak < 64 * 1024


def test_reset_starts_again_from_step_zero():
    sim = vandrel.Simulation(seed=1)
    first = sim.run(2000)
    sim.reset()
    assert sim.current_step == 0 and sim.spike_clock.size == 0 and sim.spike_steps.size == 0
    assert np.all(sim.ltp == 1)
    # New keeps the schedule; the generators are programmed again from it.
    assert_same_bits(sim.run(2000), first)


def test_other_threads_run_while_a_simulation_runs():
    sim = vandrel.Simulation(seed=1)
    runner = threading.Thread(target=sim.run, args=(5_000_000,), kwargs={"record": False})
    ticks = 0
    runner.start()
    while runner.is_alive():
        time.sleep(0.001)
        ticks += 1
    runner.join()
    # Holding the interpreter for the whole run would leave at most a tick or two.
    assert ticks >= 20


def test_ctrl_c_ends_a_run_between_whole_steps():
    sim = vandrel.Simulation(seed=1)
    interrupt = threading.Timer(0.2, os.kill, (os.getpid(), signal.SIGINT))
    interrupt.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            sim.run(2_000_000_000, record=False)
    finally:
        interrupt.cancel()
    stopped = sim.current_step
    assert 0 < stopped < 2_000_000_000
    # The simulation carries on from where the run ended.
    assert sim.run(5)["step"].tolist() == list(range(stopped, stopped + 5))


def test_one_simulation_is_used_by_one_thread_at_a_time():
    sim = vandrel.Simulation(seed=1)
    runner = threading.Thread(target=sim.run, args=(5_000_000,), kwargs={"record": False})
    runner.start()
    try:
        while runner.is_alive() and sim_is_idle(sim):
            time.sleep(0.0005)
        assert runner.is_alive(), "the run ended before it could be seen"
        with pytest.raises(RuntimeError, match="in use by another thread"):
            sim.run(10)
    finally:
        runner.join()
    assert sim.current_step == 5_000_000


def sim_is_idle(sim):
    try:
        sim.current_step
        return True
    except RuntimeError:
        return False
