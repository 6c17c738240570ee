"""vandrel.experiments() and Simulation(experiment=...): the library found
beside the package, and a run that is vandrel-batch --experiment's."""

import pytest

import vandrel
from conftest import run_batch


def test_experiments_lists_the_library_as_batch_does():
    listed = run_batch("--list-experiments").stdout.splitlines()
    experiments = vandrel.experiments()
    assert [e["name"] for e in experiments] == [line.split()[0] for line in listed]
    first = experiments[0]
    assert (first["name"], first["title"], first["steps"]) == \
        ("ltp-demonstration", "The LTP demonstration", 2000)
    assert "**Question**" in first["lesson"]


@pytest.mark.parametrize("name, seed", [("cooperativity", None), ("random-inputs", 4)])
def test_a_run_from_an_experiment_is_the_batch_run(name, seed):
    steps = next(e["steps"] for e in vandrel.experiments() if e["name"] == name)
    args = ["--experiment", name] + (["--seed", seed] if seed is not None else [])
    summary = run_batch(*args).stdout
    sim = vandrel.Simulation(experiment=name, seed=seed)
    result = sim.run(steps, record=False)
    assert f"steps: {steps}\nfirings: {result['firings']}\n" in summary


def test_params_and_schedule_go_over_the_experiment():
    trained = vandrel.Simulation(experiment="cooperativity")
    trained.run(2000, record=False)
    assert trained.ltp[7] > 1.5
    untrained = vandrel.Simulation(experiment="cooperativity", params={"CaMT": -40})
    untrained.run(2000, record=False)
    assert untrained.ltp[7] == 1.0
    default = vandrel.Simulation(experiment="cooperativity", schedule=vandrel.default_schedule())
    default.run(2000, record=False)
    assert default.ltp[6] > 2.0


@pytest.mark.parametrize("experiment, error, message", [
    ("nothing", ValueError, "unknown experiment 'nothing' (ltp-demonstration, "),
    ("../single-epsp", ValueError, "unknown experiment '../single-epsp' ("),
    (3, TypeError, "experiment must be a name (str)"),
])
def test_a_wrong_experiment_is_refused(experiment, error, message):
    with pytest.raises(error) as raised:
        vandrel.Simulation(experiment=experiment)
    assert str(raised.value).startswith(message)
