"""One Vandrel cell as a script or a notebook holds it: `Simulation`."""

from __future__ import annotations

import os
import warnings
from collections.abc import Iterable, Mapping, Sequence
from typing import Any, Optional, Union

import numpy as np

from . import _vandrel
from .trace import DT_MS, Trace

PathLike = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
ScheduleRow = Mapping[str, Any]

_NOT_INITIALISED = ("this Simulation is not initialised: make one with "
                    "vandrel.Simulation(...), which runs __init__")


class Simulation:
    """One Vandrel cell, its stimulus schedule and its views, from step 0.

    The same simulation as the desktop program's Start and ``vandrel-batch``:
    with the same schedule, parameters and seed every value is the same, bit
    for bit. One step is 0.5 ms of model time (``dt_ms``).

    Parameters
    ----------
    schedule : None, str, os.PathLike or list of dict, optional
        The stimulus schedule: None for the default one (inputs 7-9 trained
        at 100 Hz from step 800 to 1600), the path of a saved
        ``frequencies.txt``, or one dict per input (13 excitatory, then 3
        inhibitory) ``{"mode": "ext" | "random", "entries": [...]}``: for
        "ext", pairs (step, frequency in Hz) from which each frequency holds;
        for "random", one pair (low, high) of frequencies in Hz between which
        the intervals are drawn. ``default_schedule()`` gives the default rows.
    params : dict, optional
        Parameters of the cell by name, as ``vandrel-batch --set`` takes
        them, e.g. ``{"Treshold": -55, "LSW": 0.25}``: ``Treshold``, ``KEP``,
        ``ReP``, ``CaMT``, ``RSP`` (mV), ``CRefrak``, ``SleepC`` (steps),
        ``LSW``, ``Clog`` (dimensionless), ``EPSPd``, ``IPSPd`` (mV). Values
        are numbers (Python's or numpy's) or texts; the others keep their
        defaults (``params`` gives them back).
    seed : int, optional
        Seed of the random inputs' numbers (0 to 2**64 - 1; a numpy integer
        will do): the same seed gives the same run. None seeds them from the
        clock, differently at every run.
    views : str or iterable of str, optional
        Views that record the run from step 0 and are saved by ``save``:
        names among "numerical", "linear", "phase", "model", or "all" (a str
        may list them with commas). None by default.
    experiment : str, optional
        The name of an experiment of the library (``experiments()``): the
        simulation starts from its saved schedule and parameters, as
        ``vandrel-batch --experiment`` does; `schedule` and `params`, when
        given, go over them. Run it for the experiment's ``"steps"``.

    Raises
    ------
    TypeError
        For an argument of the wrong kind (``seed="1"``) or an unknown
        keyword.
    ValueError
        For a value the simulation cannot take, in the words vandrel-batch
        uses for the same value after the argument's name, e.g. ``"params:
        LSW must be a number from 0 to 1"`` or ``"seed: -1 is out of range (0
        to 18446744073709551615)"``; a schedule's fault names its input or
        its file, and an unknown experiment lists the library's names.

    Notes
    -----
    Simulations are independent: several may run in different threads at
    once (a run releases the GIL), each giving what it gives alone. One
    simulation takes one call at a time; a second thread calling it during a
    run gets RuntimeError.

    Examples
    --------
    >>> import vandrel
    >>> sim = vandrel.Simulation(seed=1)
    >>> trace = sim.run(2000)
    >>> sim.spike_steps[:3]
    array([  6, 405, 806])
    >>> trace.to_dataframe()["soma_pot"].idxmin()   # doctest: +SKIP
    """

    _core = None  # an object made without __init__ has none
    # What __init__ makes of its checked arguments. A sweep's check of its
    # configurations puts the module's check alone in its place, so that it
    # takes and refuses exactly what this takes and refuses, in its words.
    _made = staticmethod(_vandrel.SimulationCore)

    def __init__(self, schedule: Union[None, PathLike, Sequence[ScheduleRow]] = None,
                 params: Optional[Mapping[str, Union[float, int, str]]] = None,
                 seed: Optional[int] = None,
                 views: Union[str, Iterable[str], None] = (),
                 experiment: Optional[str] = None) -> None:
        self._core = self._made(schedule, params, seed, () if views is None else views,
                                experiment)

    def _checked_core(self) -> _vandrel.SimulationCore:
        core = self._core
        if core is None:
            raise RuntimeError(_NOT_INITIALISED)
        return core

    def run(self, steps: int, record: bool = True) -> Union[Trace, dict[str, int]]:
        """Simulates `steps` steps on from the current step.

        The GIL is released meanwhile, so other threads (and other
        simulations) run; Ctrl-C ends the run after a whole step and raises
        KeyboardInterrupt.

        Parameters
        ----------
        steps : int
            The number of steps, 0.5 ms each: 0 to 2147483647, an int, a
            numpy integer or a float with a whole value (``2e5``). The run
            must not pass step number 2147483647.
        record : bool, default True
            Whether to keep the state after every step.

        Returns
        -------
        Trace or dict
            With `record`, a `Trace` of the run's steps (see `Trace` for its
            arrays and their units). Without, ``{"steps": int, "firings":
            int, "current_step": int}``: the steps done, the firings among
            them and the step reached, and no memory per step.

        Raises
        ------
        TypeError
            For steps that are not a number.
        ValueError
            For steps out of range or not whole (``"steps: -5 is out of range
            (0 to 2147483647)"``), or a run that would pass the last step
            number (``"steps: 10 steps from step 2147483642 would go past the
            last step number, 2147483647: 5 steps are left"``); nothing is
            simulated then.
        """
        result = self._checked_core().run(steps, bool(record))
        return Trace(result) if record else result

    def reset(self) -> None:
        """Starts again from step 0, as the desktop program's New: the cell at
        rest with its parameters; the schedule, the seed and the views stay,
        and ``spike_steps`` is empty again."""
        self._checked_core().reset()

    def save(self, base: PathLike, description: str = "", linear_charts: bool = True) -> str:
        """Saves the simulation as a new simulation directory under `base`.

        As ``vandrel-batch --save`` and "Save as a new database" do: the
        schedule, the parameters, the intervals, the description and the
        files of the recording views.

        Parameters
        ----------
        base : str or os.PathLike
            The database directory (made when missing); the simulation gets
            a directory of its own in it, named by the date and time.
        description : str, default ""
            The description written into ``desc.txt``.
        linear_charts : bool, default True
            Whether to save the linear chart's pages (with "linear" among the
            views).

        Returns
        -------
        str
            The simulation directory, ending with "/".

        Raises
        ------
        ValueError
            For an empty base or one holding a NUL byte or a line break,
            before anything is written.
        OSError
            Naming a directory or a file that cannot be made or written.
        """
        return self._checked_core().save(base, description, bool(linear_charts))

    @property
    def current_step(self) -> int:
        """The number of the next step to simulate: the steps simulated since
        the start or ``reset()``."""
        return self._checked_core().current_step

    @property
    def time_ms(self) -> float:
        """The model time simulated so far, in ms: ``current_step * 0.5``."""
        return self.current_step * DT_MS

    @property
    def dt_ms(self) -> float:
        """The milliseconds of model time of one step: 0.5."""
        return DT_MS

    @property
    def spike_steps(self) -> np.ndarray:
        """The step number of every firing since the start or ``reset()``
        (int64, in order): the steps where a recorded run's ``fired`` is 1."""
        return self._checked_core().spike_steps

    @property
    def spike_times_ms(self) -> np.ndarray:
        """The model time of every firing in ms (float64):
        ``spike_steps * 0.5``."""
        return self.spike_steps * DT_MS

    @property
    def spike_clock(self) -> np.ndarray:
        """The model's own list of firings (uint16), from which the phase
        diagram and ``interwals.txt`` take their intervals: at each firing,
        the low 16 bits of the model's spike clock, which counts the steps
        that did not fire. So an entry is the firing's step less the number
        of firings before it, modulo 65536; ``spike_steps`` holds the steps."""
        return self._checked_core().spike_clock

    @property
    def spike_times(self) -> np.ndarray:
        """Deprecated: the model's spike clock, now ``spike_clock``; the steps
        of the firings are ``spike_steps`` and their times
        ``spike_times_ms``."""
        warnings.warn("Simulation.spike_times is the model's spike clock, now named spike_clock; "
                      "the firings' steps are spike_steps, their times spike_times_ms",
                      DeprecationWarning, stacklevel=2)
        return self.spike_clock

    @property
    def ltp(self) -> np.ndarray:
        """The LTP value of excitatory inputs 1..13 now (float32,
        dimensionless; 1 untrained)."""
        return self._checked_core().ltp

    @property
    def params(self) -> dict[str, Union[int, float]]:
        """The cell's parameters by name, as ``params=`` takes them (a new
        dict): ints for those counted in whole numbers."""
        return self._checked_core().params

    @property
    def schedule(self) -> list[dict[str, Any]]:
        """The stimulus schedule as rows, as ``schedule=`` takes them (a new
        list)."""
        return self._checked_core().schedule

    @property
    def seed(self) -> Optional[int]:
        """The seed of the random inputs; None when they are seeded from the
        clock."""
        return self._checked_core().seed

    @property
    def views(self) -> tuple[str, ...]:
        """The names of the views that record, in the View menu's order."""
        return self._checked_core().views

    def __repr__(self) -> str:
        if self._core is None:
            return "<vandrel.Simulation, not initialised>"
        try:
            step = self.current_step
        except RuntimeError:  # a run in another thread holds it
            return "<vandrel.Simulation, running in another thread>"
        defaults = _default_params()
        changed = {name: value for name, value in self.params.items() if value != defaults[name]}
        schedule = "default" if self.schedule == _vandrel.default_schedule() else "custom"
        return (f"<vandrel.Simulation at step {step} ({step * DT_MS:.1f} ms): seed={self.seed!r}, "
                f"params={changed if changed else 'default'}, schedule={schedule}, "
                f"views={','.join(self.views) if self.views else 'none'}>")


def _default_params() -> dict[str, Union[int, float]]:
    return _vandrel.SimulationCore(None, None, 0, (), None).params


def default_schedule() -> list[dict[str, Any]]:
    """The default stimulus schedule, as rows that ``Simulation(schedule=...)``
    takes: one dict ``{"mode": "ext" | "random", "entries": [...]}`` per
    input, the 13 excitatory ones first. Inputs 7-9 switch to 100 Hz at step
    800 and back to 25 Hz at step 1600."""
    return _vandrel.default_schedule()


def experiments() -> list[dict[str, Any]]:
    """The library of experiments, in teaching order.

    Returns
    -------
    list of dict
        One dict per experiment: ``"name"`` (what ``Simulation(experiment=...)``
        and ``vandrel-batch --experiment`` take), ``"title"``, ``"steps"`` (how
        long its lesson runs) and ``"lesson"`` (the lesson's text).

    Raises
    ------
    ValueError
        When the library beside the package cannot be found or read.
    """
    return _vandrel.experiments()
