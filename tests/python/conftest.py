"""Shared helpers of the Python package's tests: the vandrel-batch built beside
the package, run as a user runs it, and its --trace read back into arrays."""

import os
import pathlib
import subprocess

import numpy as np
import pytest

BATCH = os.environ.get("VANDREL_BATCH", "vandrel-batch")
SOURCE_DIR = pathlib.Path(os.environ.get("VANDREL_SOURCE_DIR",
                                         pathlib.Path(__file__).resolve().parents[2]))
RANDOM_SCHEDULE = SOURCE_DIR / "tests" / "golden" / "random_schedule.txt"

# Columns of the trace and the type each has in sim.run's result.
TRACE_COLUMNS = [("step", np.int32, 1), ("fired", np.uint8, 1), ("soma_pot", np.float32, 1),
                 ("spine", np.float32, 16), ("memvol", np.float64, 13), ("ltp", np.float32, 13)]


def run_batch(*args, cwd=None, check=True):
    """vandrel-batch with these arguments; the finished process (text output)."""
    done = subprocess.run([BATCH, *map(str, args)], cwd=cwd, capture_output=True, text=True)
    if check and done.returncode != 0:
        raise AssertionError(f"vandrel-batch {' '.join(map(str, args))}: {done.stderr}")
    return done


def batch_message(*args):
    """The one-line message vandrel-batch gives for these bad arguments."""
    done = run_batch(*args, check=False)
    assert done.returncode == 2, done
    prefix = "vandrel-batch: "
    assert done.stderr.startswith(prefix) and done.stderr.count("\n") == 1, done.stderr
    return done.stderr[len(prefix):-1]


def parse_trace(text):
    """The CSV of --trace as arrays named and typed like sim.run's result.
    Every number is read exactly (Python's float is correctly rounded, and 9
    and 17 significant digits identify a float and a double)."""
    lines = text.splitlines()
    header = lines[0].split(",")
    rows = [line.split(",") for line in lines[1:]]
    result, column = {}, 0
    for name, dtype, width in TRACE_COLUMNS:
        names = [name] if width == 1 else [f"{name}_{k}" for k in range(1, width + 1)]
        assert header[column:column + width] == names
        parse = int if np.issubdtype(dtype, np.integer) else float
        values = np.array([[parse(r[c]) for c in range(column, column + width)] for r in rows],
                          dtype=np.float64 if parse is float else np.int64)
        values = values.astype(dtype)
        result[name] = values[:, 0] if width == 1 else values
        column += width
    assert column == len(header)
    return result


def batch_trace(*args):
    """The trace of vandrel-batch --trace - with these options, as arrays."""
    return parse_trace(run_batch(*args, "--trace", "-").stdout)


def assert_same_bits(actual, expected):
    """Both dicts hold the same arrays: names, types, shapes and every bit."""
    assert sorted(actual) == sorted(expected)
    for name in expected:
        a, e = actual[name], expected[name]
        assert a.dtype == e.dtype and a.shape == e.shape, name
        if a.dtype.kind == "f":
            a, e = a.view(f"u{a.itemsize}"), e.view(f"u{e.itemsize}")
        mismatch = np.argwhere(a != e)
        assert mismatch.size == 0, f"{name} differs first at row {mismatch[0][0]}"


@pytest.fixture
def random_schedule():
    return RANDOM_SCHEDULE
