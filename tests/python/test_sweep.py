"""sweep: the same numbers in the same order serially, on a process pool and
on a Dask cluster."""

import logging

import pytest

import vandrel


def config(frequency, seed):
    """Inputs 7 to 9 trained at `frequency` from step 800 to 1600, the others random."""
    rows = [{"mode": "random", "entries": [(10, 40)]}] * 16
    for k in (6, 7, 8):
        rows[k] = {"mode": "ext", "entries": [(0, 25), (800, frequency), (1600, 25)]}
    return {"schedule": rows, "seed": seed}


def measure(sim, result):
    return (float(sim.ltp[7]), int(result["fired"][1600:].sum()), sim.current_step)


CONFIGS = [config(f, s) for f in (20, 100, 250) for s in (1, 2)]


@pytest.fixture(scope="module")
def serial():
    return vandrel.sweep(CONFIGS, 2000, measure, workers=1)


def test_serial_runs_each_config_as_alone(serial):
    alone = []
    for c in CONFIGS:
        sim = vandrel.Simulation(**c)
        alone.append(measure(sim, sim.run(2000)))
    assert serial == alone
    # The configs differ, and their results show it (in config order).
    assert len(set(serial)) == len(CONFIGS)
    assert serial[0][0] < serial[2][0] < serial[4][0]


def test_process_pool_equals_serial(serial):
    assert vandrel.sweep(CONFIGS, 2000, measure, workers=2) == serial
    # Functions made on the spot travel too.
    assert vandrel.sweep(CONFIGS, 2000, lambda sim, r: measure(sim, r), workers=3) == serial


def test_local_cluster_equals_serial(serial):
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None,
                                  silence_logs=logging.CRITICAL) as cluster, \
            distributed.Client(cluster) as client:
        assert vandrel.sweep(CONFIGS, 2000, measure, client=client) == serial


def test_unrecorded_sweep(serial):
    firings = vandrel.sweep(CONFIGS, 2000, lambda sim, summary: summary["firings"],
                            workers=2, record=False)
    assert firings == [len(vandrel.Simulation(**c).run(2000)["fired"].nonzero()[0])
                       for c in CONFIGS]


def test_bad_config_is_refused_before_anything_runs():
    ran = []
    with pytest.raises(ValueError) as raised:
        vandrel.sweep([{"seed": 1}, {"seed": -1}], 10, lambda s, r: ran.append(1), workers=1)
    assert str(raised.value) == "seed: -1 is out of range (0 to 18446744073709551615)"
    assert "in configuration 1 of the sweep" in raised.value.__notes__
    assert ran == []


def test_errors_of_measure_reach_the_caller():
    def broken(sim, result):
        raise ArithmeticError("no measure")
    for workers in (1, 2):
        with pytest.raises(ArithmeticError, match="no measure"):
            vandrel.sweep(CONFIGS[:2], 10, broken, workers=workers)


def test_empty_sweep():
    assert vandrel.sweep([], 2000, measure) == []
