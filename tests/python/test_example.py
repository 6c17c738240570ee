"""examples/ltp_vs_frequency.py: its CSV holds what the same simulations give
in this process, and its figure is drawn."""

import csv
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
