"""sim.save writes the simulation directory vandrel-batch --save writes."""

import os
import re

import pytest

import vandrel
from conftest import RANDOM_SCHEDULE, run_batch

DATE_TIME = re.compile(rb"\d{4}-\d\d-\d\d +\d\d[.:]\d\d[.:]\d\d")


def files_of(directory):
    """Every file of a simulation directory by name, desc.txt with its dates
    and times masked (they are the moment of the save)."""
    files = {}
    for name in sorted(os.listdir(directory)):
        with open(os.path.join(directory, name), "rb") as f:
            data = f.read()
        files[name] = DATE_TIME.sub(b"DATE TIME", data) if name == "desc.txt" else data
    return files


@pytest.mark.parametrize("steps, seed, views, schedule, params", [
    (2000, 1, "all", None, {}),
    (3000, 7, "numerical,phase", RANDOM_SCHEDULE, {"LSW": 0.35, "Treshold": -52}),
    (500, 2, "none", None, {"Clog": 0.5}),
])
def test_save_equals_batch_save(tmp_path, steps, seed, views, schedule, params):
    options = ["--steps", steps, "--seed", seed, "--views", views]
    options += ["--schedule", schedule] if schedule else []
    options += [a for name, value in params.items() for a in ("--set", f"{name}={value}")]
    done = run_batch(*options, "--save", tmp_path / "batch", "--description", "LTP run")
    batch_dir = done.stdout.splitlines()[-1]

    sim = vandrel.Simulation(schedule=schedule, seed=seed, views=views, params=params)
    sim.run(steps, record=False)
    python_dir = sim.save(tmp_path / "python", description="LTP run")

    assert python_dir.startswith(str(tmp_path / "python") + "/") and python_dir.endswith("/")
    assert os.path.basename(python_dir[:-1]).startswith("simulation_")
    batch_files, python_files = files_of(batch_dir), files_of(python_dir)
    assert sorted(python_files) == sorted(batch_files)
    for name in batch_files:
        assert python_files[name] == batch_files[name], name


def test_save_without_linear_chart_pages(tmp_path):
    sim = vandrel.Simulation(seed=1, views=("linear", "phase"))
    sim.run(2000, record=False)
    without = files_of(sim.save(tmp_path / "without", linear_charts=False))
    with_pages = files_of(sim.save(tmp_path / "with"))
    pages = sorted(set(with_pages) - set(without))
    assert pages == [f"linear_{k}.bmp" for k in range(len(pages))]
    assert {name: with_pages[name] for name in without} == without
