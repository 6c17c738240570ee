"""The Vandrel cell: one model neuron simulated in steps of 0.5 ms, the same
simulation as the desktop program and vandrel-batch, for scripts and
notebooks.

13 excitatory and 3 inhibitory inputs on one dendrite drive the cell through
delay lines of postsynaptic potentials; each excitatory input has a memory of
long-term potentiation that training raises. A run returns its state after
every step as numpy arrays.

Examples
--------
>>> import vandrel
>>> sim = vandrel.Simulation(seed=1)
>>> trace = sim.run(2000)            # 2000 steps: 1000 ms of model time
>>> trace["ltp"][-1, 7]              # LTP value of input 8 after step 1999
>>> sim.spike_times_ms               # when the cell fired, in ms
>>> df = trace.to_dataframe()        # one row per step, indexed by time_ms

Contents
--------
Simulation
    One cell with its schedule, parameters, seed and views; ``run`` returns
    a Trace.
Trace
    A run's arrays by name, with ``time_ms``, ``units``, ``to_dataframe`` and
    ``to_xarray``.
read_trace
    The CSV file of ``vandrel-batch --trace`` as a Trace, exactly.
default_schedule
    The default stimulus schedule as rows.
experiments
    The library of experiments; ``Simulation(experiment=name)`` starts from
    one.
sweep
    One simulation per configuration on this machine's cores or a Dask
    cluster, in chunks; ``sweep_shutdown`` ends the processes a sweep keeps
    for the next one.
DT_MS
    0.5, the milliseconds of one step.
"""

from ._vandrel import __version__
from .simulation import Simulation, default_schedule, experiments
from .sweep import shutdown as sweep_shutdown
from .sweep import sweep
from .trace import DT_MS, UNITS, Trace, read_trace

__all__ = ["DT_MS", "Simulation", "Trace", "UNITS", "__version__", "default_schedule",
           "experiments", "read_trace", "sweep", "sweep_shutdown"]
