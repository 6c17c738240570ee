"""The package documents itself: numpy-style docstrings on the module and on
everything it offers, real signatures, and the type stub and marker beside
the package."""

import ast
import inspect
import pathlib
import pydoc

import pytest

import vandrel
from vandrel import _vandrel

PACKAGE = pathlib.Path(vandrel.__file__).parent
PUBLIC_METHODS = ["run", "reset", "save"]
PUBLIC_PROPERTIES = ["current_step", "time_ms", "dt_ms", "spike_steps", "spike_times_ms",
                     "spike_clock", "ltp", "params", "schedule", "seed", "views"]


def test_every_public_name_is_documented():
    assert "Examples" in vandrel.__doc__
    for name in vandrel.__all__:
        if name.startswith("__") or name in ("DT_MS", "UNITS"):
            continue
        assert inspect.getdoc(getattr(vandrel, name)), name
    for name in PUBLIC_METHODS + PUBLIC_PROPERTIES:
        assert inspect.getdoc(getattr(vandrel.Simulation, name)), name
    for name in ("to_dataframe", "to_xarray", "time_ms", "dt_ms", "units"):
        assert inspect.getdoc(getattr(vandrel.Trace, name)), name


@pytest.mark.parametrize("function, sections", [
    (vandrel.Simulation, ["Parameters", "Raises", "Examples"]),
    (vandrel.Simulation.run, ["Parameters", "Returns", "Raises"]),
    (vandrel.Simulation.save, ["Parameters", "Returns", "Raises"]),
    (vandrel.Trace, ["Attributes"]),
    (vandrel.Trace.to_dataframe, ["Returns"]),
    (vandrel.read_trace, ["Parameters", "Returns"]),
    (vandrel.sweep, ["Parameters", "Returns", "Raises"]),
])
def test_numpy_style_sections(function, sections):
    doc = inspect.getdoc(function)
    for section in sections:
        assert f"\n{section}\n{'-' * len(section)}\n" in doc, section


def test_real_signatures():
    signature = inspect.signature(vandrel.Simulation)
    assert list(signature.parameters) == ["schedule", "params", "seed", "views", "experiment"]
    assert all(p.default is not inspect.Parameter.empty for p in signature.parameters.values())
    assert list(inspect.signature(vandrel.Simulation.run).parameters) == ["self", "steps", "record"]
    assert list(inspect.signature(vandrel.Simulation.save).parameters) == [
        "self", "base", "description", "linear_charts"]
    assert inspect.signature(vandrel.sweep).parameters["configs"]
    assert inspect.signature(vandrel.read_trace).parameters["path"]


def test_help_reads_well():
    text = pydoc.render_doc(vandrel.Simulation, renderer=pydoc.plaintext)
    assert "run(self, steps: 'int', record: 'bool' = True)" in text
    assert "spike_times_ms" in text and "in ms" in text


def test_stub_and_marker_lie_beside_the_package():
    assert (PACKAGE / "py.typed").is_file()
    stub = ast.parse((PACKAGE / "_vandrel.pyi").read_text())
    names = {node.name for node in stub.body if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
    names |= {node.target.id for node in stub.body if isinstance(node, ast.AnnAssign)}
    public = {name for name in dir(_vandrel) if not name.startswith("__") or name == "__version__"}
    assert names == public
    core, = [node for node in stub.body if isinstance(node, ast.ClassDef)]
    members = {node.name for node in core.body if isinstance(node, ast.FunctionDef)}
    assert members == {name for name in dir(_vandrel.SimulationCore) if not name.startswith("_")} | {
        "__init__"}
