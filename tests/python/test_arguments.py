"""Bad arguments: ValueError with vandrel-batch's own one-line message for the
same value, TypeError for a value of the wrong kind, and nothing changed."""

import pytest

import vandrel
from conftest import batch_message

BAD_SCHEDULE = "[Frequencies]\r\ncount=15\r\n"


@pytest.mark.parametrize("arguments, options", [
    ({"seed": -1}, ["--seed", "-1"]),
    ({"seed": 2**64}, ["--seed", str(2**64)]),
    ({"views": "bogus"}, ["--views", "bogus"]),
    ({"views": "linear,"}, ["--views", "linear,"]),
    ({"views": ("numerical", "phase", "modle")}, ["--views", "numerical,phase,modle"]),
    ({"views": ["linear", ""]}, ["--views", "linear,"]),
    ({"schedule": "no/such/frequencies.txt"}, ["--schedule", "no/such/frequencies.txt"]),
])
def test_simulation_arguments(arguments, options):
    with pytest.raises(ValueError) as raised:
        vandrel.Simulation(**arguments)
    assert str(raised.value) == batch_message(*options)


@pytest.mark.parametrize("params, options", [
    ({"LSW": 2}, ["--set", "LSW=2"]),
    ({"LSW": "x"}, ["--set", "LSW=x"]),
    ({"CRefrak": 2.5}, ["--set", "CRefrak=2.5"]),
    ({"NE": 3}, ["--set", "NE=3"]),
    ({"Foo": 1}, ["--set", "Foo=1"]),
    ({"": 1}, ["--set", "=1"]),
    ({"KEP": -40}, ["--set", "KEP=-40"]),
    ({"Treshold": -60, "ReP": -55}, ["--set", "Treshold=-60", "--set", "ReP=-55"]),
    ({"EPSPd": 1e-5}, ["--set", "EPSPd=1e-05"]),
])
def test_params(params, options):
    with pytest.raises(ValueError) as raised:
        vandrel.Simulation(params=params)
    assert str(raised.value) == batch_message(*options)


def test_malformed_schedule_file(tmp_path):
    path = tmp_path / "frequencies.txt"
    path.write_bytes(BAD_SCHEDULE.encode())
    with pytest.raises(ValueError) as raised:
        vandrel.Simulation(schedule=path)
    assert str(raised.value) == batch_message("--schedule", path)
    assert "15 inputs where the model has 16" in str(raised.value)


@pytest.mark.parametrize("steps", [-5, 2**31, 2**70])
def test_run_steps(steps):
    sim = vandrel.Simulation(seed=1)
    sim.run(10)
    with pytest.raises(ValueError) as raised:
        sim.run(steps)
    assert str(raised.value) == batch_message("--steps", str(steps))
    with pytest.raises(ValueError):
        vandrel.sweep([{}], steps, lambda sim, result: None, workers=1)
    assert sim.current_step == 10


def test_save_base(tmp_path):
    sim = vandrel.Simulation()
    with pytest.raises(ValueError) as raised:
        sim.save("")
    assert str(raised.value) == batch_message("--save", "")


def test_save_that_cannot_write_is_an_os_error(tmp_path):
    (tmp_path / "file").write_text("not a directory")
    with pytest.raises(OSError, match="file"):
        vandrel.Simulation().save(tmp_path / "file" / "base")


def rows_with(index, row):
    rows = vandrel.default_schedule()
    rows[index] = row
    return rows


# Schedules given as rows are checked by the schedule editor's own rules.
@pytest.mark.parametrize("schedule, message", [
    (vandrel.default_schedule()[:15], "schedule: 15 rows where the model has 16 inputs"),
    (rows_with(0, {"mode": "net", "entries": [(1, 2)]}),
     "schedule, input 1: mode 'net' is neither \"ext\" nor \"random\""),
    (rows_with(4, {"mode": "ext", "entries": []}),
     "schedule, input 5: It should be at least one frequency for given input"),
    (rows_with(15, {"mode": "random", "entries": [(0, 20)]}),
     "schedule, input 16: Wrong data. There should not be any zero values!"),
    (rows_with(2, {"mode": "random", "entries": [(-10, 20)]}),
     "schedule, input 3: Wrong data. The frequencies of a random input must not be negative!"),
    (rows_with(2, {"mode": "random", "entries": [(30, 20)]}),
     "schedule, input 3: Wrong data. The low frequency must not be above the high one!"),
    (rows_with(2, {"mode": "random", "entries": [(10, 20), (20, 30)]}),
     "schedule, input 3: a \"random\" row holds exactly one entry"),
    (rows_with(6, {"mode": "ext", "entries": [(0, 2**31)]}),
     "schedule, input 7: 2147483648 is not a 32-bit integer"),
    (rows_with(6, {"mode": "ext", "entries": [(-2**70, 5)]}),
     f"schedule, input 7: {-2**70} is not a 32-bit integer"),
    (rows_with(6, {"mode": "ext"}),
     "schedule, input 7: a row is a dict with \"mode\" and \"entries\""),
])
def test_schedule_rows(schedule, message):
    with pytest.raises(ValueError) as raised:
        vandrel.Simulation(schedule=schedule)
    assert str(raised.value) == message


@pytest.mark.parametrize("arguments", [
    {"seed": "1"}, {"seed": 1.0}, {"seed": True}, {"schedule": 5}, {"views": 3},
    {"views": ["linear", 3]}, {"schedule": [5] * 16},
    {"schedule": rows_with(0, {"mode": "ext", "entries": [(0, 1.5)]})},
    {"schedule": rows_with(0, {"mode": "ext", "entries": [(0, 1, 2)]})},
    {"params": [("LSW", 0.5)]}, {"params": {"LSW": True}}, {"params": {"LSW": None}},
    {"params": {1: 0.5}},
])
def test_wrong_kinds(arguments):
    with pytest.raises(TypeError):
        vandrel.Simulation(**arguments)


def test_run_steps_kind():
    sim = vandrel.Simulation()
    with pytest.raises(TypeError):
        sim.run(2000.0)
    with pytest.raises(TypeError):
        vandrel.Simulation().save(5)
