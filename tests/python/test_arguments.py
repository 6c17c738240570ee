"""Bad arguments: ValueError with the message vandrel-batch gives for the same
value, after the Python argument's name instead of the option's; TypeError
for a value of the wrong kind; and nothing changed."""

import os

import numpy as np
import pytest

import vandrel
from conftest import batch_message

BAD_SCHEDULE = "[Frequencies]\r\ncount=15\r\n"
VIEW_NAMES = "(numerical, linear, phase, model, soma, all or none)"
PARAM_NAMES = "(Treshold, KEP, ReP, CRefrak, LSW, CaMT, Clog, SleepC, RSP, EPSPd, IPSPd)"


def python_message(error):
    """The message of a raised error, checked to be one line."""
    text = str(error.value)
    assert "\n" not in text
    return text


# Python's message, and the vandrel-batch options whose message is the same
# after "--option: " (None where the command line cannot give the value).
@pytest.mark.parametrize("arguments, message, options", [
    ({"seed": -1}, "seed: -1 is out of range (0 to 18446744073709551615)", None),
    ({"seed": 2**64}, "seed: 18446744073709551616 is out of range (0 to 18446744073709551615)",
     ["--seed", str(2**64)]),
    ({"seed": np.int64(-3)}, "seed: -3 is out of range (0 to 18446744073709551615)", None),
    ({"views": "bogus"}, f"views: unknown view 'bogus' {VIEW_NAMES}", ["--views", "bogus"]),
    ({"views": "linear,"}, f"views: empty view name {VIEW_NAMES}", ["--views", "linear,"]),
    ({"views": ("numerical", "phase", "modle")}, f"views: unknown view 'modle' {VIEW_NAMES}",
     ["--views", "numerical,phase,modle"]),
    ({"views": ["linear", ""]}, f"views: empty view name {VIEW_NAMES}", ["--views", "linear,"]),
    ({"views": "all,linear"},
     f"views: 'all' stands alone: all, none, or a list of views {VIEW_NAMES}",
     ["--views", "all,linear"]),
    ({"views": ["phase", "none"]},
     f"views: 'none' stands alone: all, none, or a list of views {VIEW_NAMES}",
     ["--views", "phase,none"]),
    ({"params": {"LSW": 2}}, "params: LSW must be a number from 0 to 1", ["--set", "LSW=2"]),
    ({"params": {"LSW": "x"}}, "params: LSW must be a number from 0 to 1", ["--set", "LSW=x"]),
    ({"params": {"LSW": float("nan")}}, "params: LSW must be a number from 0 to 1", None),
    ({"params": {"LSW": 10**400}}, "params: LSW must be a number from 0 to 1", None),
    ({"params": {"CRefrak": 2.5}}, "params: CRefrak must be a whole number from 1 to 255 steps",
     ["--set", "CRefrak=2.5"]),
    ({"params": {"NE": 3}},
     "params: NE cannot be changed (input counts and drawing geometry are fixed)",
     ["--set", "NE=3"]),
    ({"params": {"Foo": 1}}, f"params: unknown parameter 'Foo' {PARAM_NAMES}", ["--set", "Foo=1"]),
    ({"params": {"": 1}}, f"params: unknown parameter '' {PARAM_NAMES}", ["--set", "=1"]),
    ({"params": {"KEP": -40}},
     "params: KEP must be below ReP (-80): a whole number from -150 to -81 mV",
     ["--set", "KEP=-40"]),
    ({"params": {"Treshold": -60, "ReP": -55}},
     "params: Treshold must be above ReP (-55): a whole number from -54 to 50 mV",
     ["--set", "Treshold=-60", "--set", "ReP=-55"]),
    ({"params": {"EPSPd": 1e-5}}, "params: EPSPd must be a number from 0.1 to 10 mV",
     ["--set", "EPSPd=1e-05"]),
    ({"schedule": "no/such/frequencies.txt"},
     "no/such/frequencies.txt: the schedule file cannot be read",
     ["--schedule", "no/such/frequencies.txt"]),
    ({"schedule": "a\0b"}, "schedule: 'a\\x00b' holds a NUL byte, which no path can", None),
    ({"schedule": ""}, "schedule: missing file name", ["--schedule", ""]),
])
def test_simulation_arguments(arguments, message, options):
    with pytest.raises(ValueError) as raised:
        vandrel.Simulation(**arguments)
    assert python_message(raised) == message
    if options:
        name = next(iter(arguments))
        assert batch_message(*options) == message.replace(f"{name}: ", f"{options[0]}: ", 1)


def test_malformed_schedule_file(tmp_path):
    path = tmp_path / "frequencies.txt"
    path.write_bytes(BAD_SCHEDULE.encode())
    with pytest.raises(ValueError) as raised:
        vandrel.Simulation(schedule=path)
    assert python_message(raised) == batch_message("--schedule", path)
    assert "15 inputs where the model has 16" in str(raised.value)


@pytest.mark.parametrize("steps, message, options", [
    (-5, "steps: -5 is out of range (0 to 2147483647)", ["--steps", "-5"]),
    (2**31, "steps: 2147483648 is out of range (0 to 2147483647)", ["--steps", str(2**31)]),
    (2**70, f"steps: {2**70} is out of range (0 to 2147483647)", ["--steps", str(2**70)]),
    (np.int64(-1), "steps: -1 is out of range (0 to 2147483647)", ["--steps", "-1"]),
    (2.5, "steps: '2.5' is not a whole number", ["--steps", "2.5"]),
    (float("inf"), "steps: 'inf' is not a whole number", ["--steps", "inf"]),
    (np.float32(1.5), "steps: '1.5' is not a whole number", ["--steps", "1.5"]),
    (3e9, "steps: 3000000000 is out of range (0 to 2147483647)", ["--steps", "3000000000"]),
])
def test_run_steps(steps, message, options):
    sim = vandrel.Simulation(seed=1)
    sim.run(10)
    with pytest.raises(ValueError) as raised:
        sim.run(steps)
    assert python_message(raised) == message
    assert batch_message(*options) == "--" + message
    with pytest.raises(ValueError) as raised:
        vandrel.sweep([{}], steps, lambda sim, result: None, workers=1)
    assert str(raised.value) == message
    assert sim.current_step == 10


# numpy's integers count wherever an int does, and a float with a whole value
# wherever steps are counted; they give the very run the int gives.
def test_numpy_integers_and_whole_floats():
    expected = vandrel.Simulation(seed=3).run(700)
    for steps in (np.int64(700), np.int32(700), np.uint16(700), 700.0, np.float64(7e2)):
        sim = vandrel.Simulation(seed=np.uint64(3))
        trace = sim.run(steps)
        assert np.array_equal(trace["soma_pot"].view(np.uint32),
                              expected["soma_pot"].view(np.uint32)), steps
        assert sim.current_step == 700
        assert type(sim.current_step) is int
    assert vandrel.Simulation(seed=np.int8(3)).seed == 3
    summary = vandrel.Simulation(seed=3).run(np.int16(500), record=np.bool_(False))
    assert summary == vandrel.Simulation(seed=3).run(500, record=False)


# A run that cannot take every step asked for is refused before any step,
# with the last step number in the message; a run up to it is taken.
def test_a_run_past_the_last_step_number_is_refused():
    sim = vandrel.Simulation(seed=1)
    sim.run(5)
    with pytest.raises(ValueError) as raised:
        sim.run(2147483643, record=False)
    assert python_message(raised) == (
        "steps: 2147483643 steps from step 5 would go past the last step number, 2147483647: "
        "2147483642 steps are left")
    assert sim.current_step == 5
    with pytest.raises(ValueError, match="would go past the last step number"):
        sim.run(2**31 - 1)
    assert sim.current_step == 5


@pytest.mark.parametrize("base, message", [
    ("", "base: missing directory"),
    ("db\0x", "base: 'db\\x00x' holds a NUL byte, which no path can"),
    ("db\nx", "base: 'db\\nx' holds a line break, which the directory line cannot"),
])
def test_save_base_is_refused_before_the_disk_is_touched(tmp_path, monkeypatch, base, message):
    sim = vandrel.Simulation()
    monkeypatch.chdir(tmp_path)
    with pytest.raises(ValueError) as raised:
        sim.save(base)
    assert python_message(raised) == message
    assert os.listdir(tmp_path) == []
    if "\0" not in base:
        assert batch_message("--save", base) == "--" + message.replace("base:", "save:", 1)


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
    assert python_message(raised) == message


def test_schedule_rows_take_numpy_integers():
    rows = vandrel.default_schedule()
    rows[3] = {"mode": "ext", "entries": [(np.int64(0), np.int32(40)), (np.uint16(500), 0)]}
    assert vandrel.Simulation(schedule=rows).schedule[3] == {"mode": "ext",
                                                             "entries": [(0, 40), (500, 0)]}


@pytest.mark.parametrize("arguments, message", [
    ({"seed": "1"}, "seed must be an int or None, not str"),
    ({"seed": 1.0}, "seed must be an int or None, not float"),
    ({"seed": True}, "seed must be an int or None, not bool"),
    ({"seed": np.bool_(True)}, "seed must be an int or None, not bool_"),
    ({"schedule": 5}, "schedule must be None, a path or a list of rows"),
    ({"views": 3}, "views must be a str or an iterable of names, not int"),
    ({"views": ["linear", 3]}, "views must be names (str), not int"),
    ({"schedule": [5] * 16}, "schedule, input 1: a row is a dict with \"mode\" and \"entries\""),
    ({"schedule": rows_with(0, {"mode": "ext", "entries": [(0, 1.5)]})},
     "schedule, input 1: entries must be pairs of ints"),
    ({"schedule": rows_with(0, {"mode": "ext", "entries": [(0, 1, 2)]})},
     "schedule, input 1: entries must be pairs of ints"),
    ({"schedule": rows_with(0, {"mode": "ext", "entries": [(0, True)]})},
     "schedule, input 1: entries must be pairs of ints"),
    ({"params": [("LSW", 0.5)]}, "params must be a dict of names and values, not list"),
    ({"params": {"LSW": True}}, "params: the value of LSW must be a number, not bool"),
    ({"params": {"LSW": None}}, "params: the value of LSW must be a number, not NoneType"),
    ({"params": {1: 0.5}}, "params: a name must be a str, not int"),
    ({"sed": 3}, "got an unexpected keyword argument 'sed'"),
])
def test_wrong_kinds(arguments, message):
    with pytest.raises(TypeError) as raised:
        vandrel.Simulation(**arguments)
    assert message in python_message(raised)


def test_wrong_kinds_of_run_and_save():
    sim = vandrel.Simulation()
    for steps in ("2000", None, True, [10]):
        with pytest.raises(TypeError, match="steps must be an int, not"):
            sim.run(steps)
    with pytest.raises(TypeError, match="base must be a path, not int"):
        sim.save(5)
    assert sim.current_step == 0


# An object made without __init__ says so, whatever is asked of it.
def test_an_uninitialised_simulation_says_so():
    sim = vandrel.Simulation.__new__(vandrel.Simulation)
    for use in (lambda: sim.run(10), lambda: sim.current_step, lambda: sim.save("x"),
                lambda: sim.reset(), lambda: sim.spike_steps, lambda: sim.params):
        with pytest.raises(RuntimeError, match="^this Simulation is not initialised"):
            use()
    assert repr(sim) == "<vandrel.Simulation, not initialised>"
    # The compiled core says the same rather than reach memory never set up.
    core = vandrel._vandrel.SimulationCore.__new__(vandrel._vandrel.SimulationCore)
    for use in (lambda: core.run(10, True), lambda: core.current_step, lambda: core.reset()):
        with pytest.raises(RuntimeError, match="^this Simulation is not initialised"):
            use()


# A path is taken as the system takes it: os.PathLike and bytes, and names
# that are not valid text in the file system's encoding.
def test_paths_in_the_file_system_encoding(tmp_path):
    sim = vandrel.Simulation(seed=1)
    saved = sim.save(os.fsencode(tmp_path / "b\udcffd"))
    assert saved.startswith(str(tmp_path / "b\udcffd"))
    assert os.path.isdir(os.fsencode(tmp_path) + b"/b\xffd")
    again = vandrel.Simulation(schedule=os.fsencode(saved) + b"frequencies.txt")
    assert again.schedule == sim.schedule
