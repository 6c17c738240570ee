"""The recorded state of a run, step by step: the `Trace` that
`Simulation.run` returns, and `read_trace` for the CSV file of
``vandrel-batch --trace`` and the desktop program's "Record trace..."."""

from __future__ import annotations

from collections.abc import Iterator, Mapping
from typing import TYPE_CHECKING, Any

import numpy as np

from . import _vandrel

if TYPE_CHECKING:  # pragma: no cover - for type checkers only
    import pandas
    import xarray

#: Milliseconds of model time per step.
DT_MS: float = _vandrel.DT_MS

# The values of a trace in the order of the CSV file's columns: name, type,
# values per step (with the name of the columns' axis), unit.
_FIELDS = (
    ("step", np.int32, None, "dimensionless"),
    ("fired", np.uint8, None, "dimensionless"),
    ("soma_pot", np.float32, None, "mV"),
    ("spine", np.float32, ("spine_position", 16), "mV"),
    ("memvol", np.float64, ("input", 13), "steps"),
    ("ltp", np.float32, ("input", 13), "dimensionless"),
)

#: The unit of every value of a trace and of its time axis.
UNITS: dict[str, str] = {name: unit for name, _, _, unit in _FIELDS}
UNITS["time_ms"] = "ms"


class Trace(Mapping):
    """The state of the cell after every step of a run, one row per step.

    A read-only mapping of names to numpy arrays (``trace["soma_pot"]``), the
    values of ``vandrel-batch --trace`` bit for bit:

    ========== ======= ============ =========================================
    name       dtype   shape        value (unit)
    ========== ======= ============ =========================================
    step       int32   (n,)         the step's number (from 0 after a reset)
    fired      uint8   (n,)         1 where the cell fired in the step
    soma_pot   float32 (n,)         soma potential after the step (mV)
    spine      float32 (n, 16)      spine potential at positions 1..16 (mV)
    memvol     float64 (n, 13)      memory volume of inputs 1..13: steps the
                                    trained memory still lasts
    ltp        float32 (n, 13)      LTP value of inputs 1..13 (1 untrained)
    ========== ======= ============ =========================================

    Attributes
    ----------
    time_ms : numpy.ndarray
        float64, the model time of each row's step: ``step * dt_ms``. A step
        s spans s * 0.5 ms to (s + 1) * 0.5 ms; a firing in step s is at
        ``time_ms`` s * 0.5, as in ``Simulation.spike_times_ms``.
    dt_ms : float
        0.5, the milliseconds of one step.
    units : dict of str to str
        The unit of every value and of ``time_ms``: ``"mV"``, ``"ms"``,
        ``"steps"`` or ``"dimensionless"``.
    """

    __slots__ = ("_arrays",)

    def __init__(self, arrays: Mapping[str, np.ndarray]) -> None:
        """A trace of these arrays: `arrays` maps every name of the table
        above to its array; the arrays are kept, not copied."""
        missing = [name for name, *_ in _FIELDS if name not in arrays]
        if missing:
            raise ValueError(f"a trace holds {', '.join(missing)} too")
        self._arrays = {name: arrays[name] for name, *_ in _FIELDS}

    def __getitem__(self, name: str) -> np.ndarray:
        return self._arrays[name]

    def __iter__(self) -> Iterator[str]:
        return iter(self._arrays)

    def __len__(self) -> int:
        return len(self._arrays)

    def __repr__(self) -> str:
        steps = self._arrays["step"]
        if steps.size == 0:
            return "<vandrel.Trace of no steps>"
        return (f"<vandrel.Trace of {steps.size} steps, {int(steps[0])} to {int(steps[-1])} "
                f"({steps[0] * DT_MS:.1f} to {steps[-1] * DT_MS:.1f} ms), "
                f"{int(self._arrays['fired'].sum())} firings>")

    @property
    def dt_ms(self) -> float:
        """The milliseconds of model time of one step: 0.5."""
        return DT_MS

    @property
    def time_ms(self) -> np.ndarray:
        """The model time of each row's step in ms (float64): step * 0.5."""
        return self._arrays["step"] * DT_MS

    @property
    def units(self) -> dict[str, str]:
        """The unit of each value and of time_ms (a new dict each time)."""
        return dict(UNITS)

    def to_dataframe(self) -> pandas.DataFrame:
        """The trace as a pandas DataFrame, one row per step.

        Returns
        -------
        pandas.DataFrame
            Columns ``step``, ``fired``, ``soma_pot``, ``spine_1`` ..
            ``spine_16``, ``memvol_1`` .. ``memvol_13``, ``ltp_1`` ..
            ``ltp_13`` (the columns of the CSV file), each with the dtype and
            the very values of its array; the index is ``time_ms``.
        """
        import pandas as pd

        columns: dict[str, np.ndarray] = {}
        for name, _, axis, _ in _FIELDS:
            values = self._arrays[name]
            if axis is None:
                columns[name] = values
            else:
                for k in range(values.shape[1]):
                    columns[f"{name}_{k + 1}"] = values[:, k]
        return pd.DataFrame(columns, index=pd.Index(self.time_ms, name="time_ms"))

    def to_xarray(self) -> xarray.Dataset:
        """The trace as an xarray Dataset (xarray must be installed).

        Returns
        -------
        xarray.Dataset
            One variable per value, along the dimension ``time_ms`` (with
            ``step`` as a second coordinate) and, for ``spine``,
            ``spine_position`` 1..16 or, for ``memvol`` and ``ltp``, ``input``
            1..13; each variable's ``units`` attribute holds its unit.

        Raises
        ------
        ImportError
            When xarray is not installed.
        """
        import xarray as xr

        time = self.time_ms
        coords = {"time_ms": ("time_ms", time, {"units": "ms"}),
                  "step": ("time_ms", self._arrays["step"])}
        variables = {}
        for name, _, axis, unit in _FIELDS:
            if name == "step":
                continue
            values = self._arrays[name]
            if axis is None:
                variables[name] = (("time_ms",), values, {"units": unit})
            else:
                axis_name, width = axis
                coords[axis_name] = (axis_name, np.arange(1, width + 1))
                variables[name] = (("time_ms", axis_name), values, {"units": unit})
        return xr.Dataset(variables, coords=coords, attrs={"dt_ms": DT_MS})


def read_trace(path) -> Trace:
    """Reads the CSV file of ``vandrel-batch --trace`` or "Record trace...".

    Every number reads back exactly: the file writes each float32 with 9 and
    each float64 with 17 significant digits, which identify the value, and
    this reads them with ``pandas.read_csv(path, float_precision="round_trip")``
    (pandas' default parser is faster but not exact in the last bit).

    Parameters
    ----------
    path : str or os.PathLike
        The CSV file.

    Returns
    -------
    Trace
        The arrays of the file, named and typed as ``Simulation.run`` returns
        them.
    """
    import pandas as pd

    table = pd.read_csv(path, float_precision="round_trip")
    arrays = {}
    for name, dtype, axis, _ in _FIELDS:
        if axis is None:
            arrays[name] = table[name].to_numpy().astype(dtype)
        else:
            names = [f"{name}_{k}" for k in range(1, axis[1] + 1)]
            arrays[name] = table[names].to_numpy().astype(dtype)
    return Trace(arrays)


def _empty_arrays() -> dict[str, Any]:
    """A trace of no steps, as run(0) gives."""
    return {name: np.empty((0,) if axis is None else (0, axis[1]), dtype)
            for name, dtype, axis, _ in _FIELDS}
