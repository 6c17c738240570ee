"""What a run hands back: the true steps and times of the firings, the Trace
with its time axis, units, DataFrame and Dataset, the CSV of --trace read
back exactly, and what a simulation runs with."""

import numpy as np
import pandas as pd
import pytest

import vandrel
from conftest import RANDOM_SCHEDULE, assert_same_bits, run_batch

SPINES, INPUTS = 16, 13


@pytest.fixture(scope="module")
def long_run():
    """200,000 steps of the random schedule in parts of varied length, with
    the firing steps after each part: past the spike clock's 16-bit wrap,
    with parts longer than 2**16 steps and parts that end on a firing."""
    sim = vandrel.Simulation(schedule=RANDOM_SCHEDULE, seed=11)
    parts = [sim.run(n) for n in (1, 70_000, 5, 65_536, 64_458)]
    fired = np.concatenate([p["fired"] for p in parts])
    return sim, fired


def test_spike_steps_are_the_steps_that_fired(long_run):
    sim, fired = long_run
    assert fired.size == 200_000 and sim.current_step == 200_000
    steps = sim.spike_steps
    assert steps.dtype == np.int64
    assert np.array_equal(steps, np.flatnonzero(fired))
    assert steps[-1] > 2**16 and steps.size > 1000
    assert sim.spike_times_ms.dtype == np.float64
    assert np.array_equal(sim.spike_times_ms, steps * 0.5)
    # The model's own list stays what the phase diagram reads: each entry the
    # step less the firings before it, in 16 bits.
    clock = sim.spike_clock
    assert clock.dtype == np.uint16
    assert np.array_equal(clock, ((steps - np.arange(steps.size)) % 2**16).astype(np.uint16))


def test_unrecorded_runs_find_the_same_steps(long_run):
    sim, _ = long_run
    other = vandrel.Simulation(schedule=RANDOM_SCHEDULE, seed=11)
    for n in (3, 100_000, 99_997):
        other.run(n, record=False)
    assert np.array_equal(other.spike_steps, sim.spike_steps)
    other.reset()
    assert other.spike_steps.size == 0
    trace = other.run(3000)
    assert np.array_equal(other.spike_steps, np.flatnonzero(trace["fired"]))


def test_steps_after_a_first_run_are_offset_by_its_steps():
    sim = vandrel.Simulation(seed=1)
    sim.run(1000)
    before = sim.spike_steps.size
    trace = sim.run(1000)
    assert np.array_equal(sim.spike_steps[before:], np.flatnonzero(trace["fired"]) + 1000)
    assert np.array_equal(sim.spike_steps[before:], trace["step"][trace["fired"] == 1])


def test_spike_times_is_the_clock_under_its_old_name():
    sim = vandrel.Simulation(seed=1)
    sim.run(2000)
    with pytest.warns(DeprecationWarning, match="spike_clock"):
        old = sim.spike_times
    assert np.array_equal(old, sim.spike_clock)


@pytest.fixture(scope="module")
def trace():
    return vandrel.Simulation(schedule=RANDOM_SCHEDULE, seed=7).run(3000)


def test_trace_is_a_read_only_mapping(trace):
    assert isinstance(trace, vandrel.Trace)
    assert list(trace) == ["step", "fired", "soma_pot", "spine", "memvol", "ltp"]
    assert len(trace) == 6 and "soma_pot" in trace and "time_ms" not in trace
    assert trace["spine"].shape == (3000, SPINES) and trace["memvol"].dtype == np.float64
    assert dict(trace).keys() == trace.keys()
    with pytest.raises(TypeError):
        trace["soma_pot"] = np.zeros(3000)
    with pytest.raises(KeyError):
        trace["t"]
    assert repr(trace) == (f"<vandrel.Trace of 3000 steps, 0 to 2999 (0.0 to 1499.5 ms), "
                           f"{int(trace['fired'].sum())} firings>")


def test_time_axis_and_units(trace):
    assert trace.dt_ms == vandrel.DT_MS == 0.5
    assert trace.time_ms.dtype == np.float64
    assert np.array_equal(trace.time_ms, np.arange(3000) * 0.5)
    assert trace.units == {"step": "dimensionless", "fired": "dimensionless", "soma_pot": "mV",
                           "spine": "mV", "memvol": "steps", "ltp": "dimensionless",
                           "time_ms": "ms"}
    trace.units["soma_pot"] = "V"
    assert trace.units["soma_pot"] == "mV"
    later = vandrel.Simulation(seed=1)
    later.run(10)
    assert later.run(4).time_ms.tolist() == [5.0, 5.5, 6.0, 6.5]
    assert later.time_ms == 7.0


def test_dataframe_holds_the_very_values(trace):
    df = trace.to_dataframe()
    expected_columns = (["step", "fired", "soma_pot"] + [f"spine_{k}" for k in range(1, 17)] +
                        [f"memvol_{k}" for k in range(1, 14)] + [f"ltp_{k}" for k in range(1, 14)])
    assert list(df.columns) == expected_columns
    assert df.index.name == "time_ms" and np.array_equal(df.index.to_numpy(), trace.time_ms)
    back = {"step": df["step"].to_numpy(), "fired": df["fired"].to_numpy(),
            "soma_pot": df["soma_pot"].to_numpy()}
    for name, width in (("spine", SPINES), ("memvol", INPUTS), ("ltp", INPUTS)):
        back[name] = df[[f"{name}_{k}" for k in range(1, width + 1)]].to_numpy()
    assert_same_bits(back, dict(trace))


def test_dataset_holds_the_very_values(trace):
    xr = pytest.importorskip("xarray")
    ds = trace.to_xarray()
    assert isinstance(ds, xr.Dataset)
    assert ds["spine"].dims == ("time_ms", "spine_position")
    assert ds["ltp"].dims == ("time_ms", "input") and ds["input"].values.tolist() == list(range(1, 14))
    assert ds["soma_pot"].attrs["units"] == "mV" and ds["time_ms"].attrs["units"] == "ms"
    back = {name: ds[name].values for name in ("fired", "soma_pot", "spine", "memvol", "ltp")}
    back["step"] = ds["step"].values
    assert_same_bits(back, dict(trace))


def test_empty_trace():
    empty = vandrel.Simulation().run(0)
    assert repr(empty) == "<vandrel.Trace of no steps>"
    assert empty.to_dataframe().shape == (0, 45)
    assert empty["spine"].shape == (0, SPINES)


# The CSV of vandrel-batch --trace read back: with read_trace, and with the
# one read_csv call README gives, every value is the run's to the bit, which
# pandas' default parser does not promise for 17 digits.
def test_trace_csv_reads_back_exactly(tmp_path, trace):
    path = tmp_path / "trace.csv"
    run_batch("--steps", 3000, "--seed", 7, "--schedule", RANDOM_SCHEDULE, "--trace", path)
    assert_same_bits(dict(vandrel.read_trace(path)), dict(trace))

    table = pd.read_csv(path, float_precision="round_trip")
    assert table.shape == (3000, 45)
    for column, values in (("memvol_8", trace["memvol"][:, 7]), ("soma_pot", trace["soma_pot"]),
                           ("ltp_8", trace["ltp"][:, 7]), ("spine_3", trace["spine"][:, 2])):
        read = table[column].to_numpy().astype(values.dtype)
        assert np.array_equal(read.view(f"u{values.itemsize}"),
                              values.view(f"u{values.itemsize}")), column


def test_a_simulation_reads_back_what_it_runs_with():
    rows = vandrel.default_schedule()
    rows[2] = {"mode": "random", "entries": [(5, 80)]}
    params = {"Treshold": np.int64(-55), "LSW": 0.25, "CRefrak": 7.0}
    sim = vandrel.Simulation(schedule=rows, params=params, seed=np.uint32(9), views="phase,linear")
    assert sim.seed == 9 and type(sim.seed) is int
    assert sim.dt_ms == 0.5
    assert sim.views == ("linear", "phase")
    assert sim.schedule == rows
    got = sim.params
    assert got["Treshold"] == -55 and type(got["Treshold"]) is int
    assert got["LSW"] == 0.25 and got["CRefrak"] == 7 and type(got["CRefrak"]) is int
    assert set(got) == {"Treshold", "KEP", "ReP", "CRefrak", "LSW", "CaMT", "Clog", "SleepC",
                        "RSP", "EPSPd", "IPSPd"}
    # What it reads back makes the same simulation.
    again = vandrel.Simulation(schedule=sim.schedule, params=sim.params, seed=sim.seed,
                               views=sim.views)
    assert_same_bits(dict(again.run(2000)), dict(sim.run(2000)))
    assert vandrel.Simulation().seed is None
    assert vandrel.Simulation().params == vandrel.Simulation(params={}).params


def test_repr_is_brief():
    sim = vandrel.Simulation(seed=1)
    assert repr(sim) == ("<vandrel.Simulation at step 0 (0.0 ms): seed=1, params=default, "
                         "schedule=default, views=none>")
    rows = vandrel.default_schedule()
    rows[0] = {"mode": "ext", "entries": [(0, 0)]}
    other = vandrel.Simulation(schedule=rows, params={"LSW": 0.25}, views="all")
    other.run(3)
    assert repr(other) == ("<vandrel.Simulation at step 3 (1.5 ms): seed=None, "
                           "params={'LSW': 0.25}, schedule=custom, "
                           "views=numerical,linear,phase,model,soma>")
