"""The Vandrel cell: one model neuron simulated in steps of 0.5 ms, the same
simulation as the desktop program and vandrel-batch.

    >>> import vandrel
    >>> sim = vandrel.Simulation(seed=1)
    >>> trace = sim.run(2000)          # dict of numpy arrays, one row per step
    >>> trace["ltp"][-1, 7]            # LTP value of input 8 after step 1999

Simulation(schedule=None, params=None, seed=None, views=())
    schedule: None (the default schedule), the path of a saved
    frequencies.txt, or a list of one dict {"mode": "ext" | "random",
    "entries": [(step_or_low, value_or_high), ...]} per input, such as
    default_schedule() returns. params: a dict of the parameter names of
    vandrel-batch --set and their values, e.g. {"Treshold": -55, "LSW": 0.25}.
    seed: an int, as vandrel-batch --seed. views: view names of
    vandrel-batch --views (numerical, linear, phase, model, soma) or "all"; those
    views record from step 0 and are saved by save(). Bad arguments raise
    ValueError with vandrel-batch's messages.

sim.run(steps, record=True)
    Simulates `steps` steps on from the current step (the GIL is released
    meanwhile). With record: a dict of arrays "step" (int32), "fired" (uint8),
    "soma_pot" (float32), "spine" (float32, 16 per step), "memvol" (float64,
    13 per step), "ltp" (float32, 13 per step), the values of
    vandrel-batch --trace bit for bit. Without: {"steps", "firings",
    "current_step"}, and no memory per step.

experiments()
    The library of experiments, in teaching order: one dict {"name", "title",
    "steps", "lesson"} each. Simulation(experiment=name) starts from its
    schedule and parameters (schedule and params, when given, override them),
    as vandrel-batch --experiment does; run it for its "steps".

sim.current_step, sim.spike_times (uint16), sim.ltp (float32, inputs 1..13),
sim.reset() (as New), sim.save(base, description="", linear_charts=True)
(a new simulation directory under base, as vandrel-batch --save; returns its
path).

sweep(configs, steps, measure, client=None): one simulation per config, on a
process pool or a Dask cluster; see vandrel.sweep.sweep.
"""

from ._vandrel import Simulation, __version__, default_schedule, experiments
from .sweep import sweep

__all__ = ["Simulation", "default_schedule", "experiments", "sweep", "__version__"]
