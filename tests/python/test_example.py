"""examples/ltp_vs_frequency.py: its CSV holds what the same simulations give
in this process, and its figure is drawn."""

import csv
import os
import types

import numpy as np
import pytest

import vandrel
from conftest import SOURCE_DIR

pytest.importorskip("distributed")
pytest.importorskip("matplotlib")


@pytest.fixture(scope="module")
def example():
    # Loaded from its file and kept out of sys.modules, so that the functions
    # handed to the workers travel by value (the workers cannot import it).
    path = SOURCE_DIR / "examples" / "ltp_vs_frequency.py"
    module = types.ModuleType("ltp_vs_frequency")
    module.__file__ = str(path)
    exec(compile(path.read_text(), str(path), "exec"), module.__dict__)
    return module


def test_random_rows_keep_the_mean_rate(example):
    for frequency in (8, 15, 20, 22, 25):
        (low, high), = example.random_row(frequency)["entries"]
        shortest, longest = 2000 // high, 2000 // low - 1
        assert abs(2000 / ((shortest + longest) / 2) - frequency) < 0.06 * frequency


def test_csv_and_figure(example, tmp_path):
    assert example.main(["--seeds", "1", "--workers", "2", "--out", str(tmp_path)]) == 0
    with open(tmp_path / "ltp_vs_frequency.csv", newline="") as f:
        rows = list(csv.reader(f))
    assert rows[0] == ["frequency_hz", "seed", "ltp_input_8", "firing_rate_hz"]
    assert [int(r[0]) for r in rows[1:]] == list(range(10, 301, 10))
    for frequency, seed, ltp, rate in rows[1:]:
        sim = vandrel.Simulation(**example.config(int(frequency), int(seed)))
        trace = sim.run(2000)
        # The sweep runs without a trace; the rate it measures from the
        # firing steps is the recorded run's firings over the window.
        first, end = example.RATE_WINDOW
        expected_rate = int(trace["fired"][first:end].sum()) / ((end - first) * 0.0005)
        # Nine significant digits name a float exactly.
        assert np.float32(float(ltp)) == np.float32(sim.ltp[example.MEASURED])
        assert float(rate) == expected_rate
        assert example.measure(sim, trace) == (float(sim.ltp[example.MEASURED]), expected_rate)
    assert (tmp_path / "ltp_vs_frequency.png").read_bytes().startswith(b"\x89PNG\r\n\x1a\n")


@pytest.mark.parametrize("env, files, kept", [
    # Nothing chosen: uvloop's loop (when installed) and asyncio's streams.
    ({}, {}, {}),
    # The user's environment and Dask's configuration files win.
    ({"DASK_DISTRIBUTED__COMM__TCP__BACKEND": "tornado"}, {},
     {"DASK_DISTRIBUTED__COMM__TCP__BACKEND": "tornado"}),
    ({}, {"distributed": {"admin": {"event-loop": "asyncio"}}},
     {"DASK_DISTRIBUTED__ADMIN__EVENT_LOOP": None}),
])
def test_the_example_configures_dask_unless_the_user_has(example, monkeypatch, env, files, kept):
    import importlib.util

    import dask

    names = ["DASK_DISTRIBUTED__COMM__TCP__BACKEND", "DASK_DISTRIBUTED__ADMIN__EVENT_LOOP"]
    for name in names:
        monkeypatch.delenv(name, raising=False)
    for name, value in env.items():
        monkeypatch.setenv(name, value)
    # Dask's configuration as its files and the environment give it, before
    # distributed adds its defaults (this process has imported it already).
    monkeypatch.delitem(dask.config.config, "distributed", raising=False)
    for key, value in dask.config.merge(files, dask.config.collect_env(env)).items():
        monkeypatch.setitem(dask.config.config, key, value)
    example.configure_dask()
    uvloop = importlib.util.find_spec("uvloop") is not None
    expected = {"DASK_DISTRIBUTED__COMM__TCP__BACKEND": "asyncio",
                "DASK_DISTRIBUTED__ADMIN__EVENT_LOOP": "uvloop" if uvloop else None, **kept}
    assert {name: os.environ.get(name) for name in names} == expected
