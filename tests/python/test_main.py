"""python3 -m vandrel is vandrel-batch: same options, output and exit status."""

import os
import subprocess
import sys

import pytest

import vandrel
from conftest import BATCH, RANDOM_SCHEDULE
from test_save import files_of


def run_both(args, cwd):
    """(vandrel-batch, python3 -m vandrel) run with args from their own
    directories under cwd."""
    done = []
    # The package this test imported, whatever the directory.
    package_root = os.path.dirname(os.path.dirname(os.path.abspath(vandrel.__file__)))
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(
        [package_root] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]))
    for name, command in (("batch", [BATCH]), ("python", [sys.executable, "-m", "vandrel"])):
        here = cwd / name
        here.mkdir()
        done.append(subprocess.run(command + [str(a) for a in args], cwd=here,
                                   capture_output=True, env=env))
    return done


@pytest.mark.parametrize("args", [
    ["--steps", 2000, "--seed", 1, "--trace", "-"],
    ["--steps", 3000, "--seed", 7, "--schedule", RANDOM_SCHEDULE, "--trace", "-"],
    ["--steps", 20000],
    ["--help"],
    ["--version"],
    ["--bogus"],
    ["--steps", "x"],
    ["--views", "all,"],
    ["--schedule", "no/such/file"],
    ["--trace", "no/such/dir/trace.csv"],
])
def test_same_output_and_status(tmp_path, args):
    batch, python = run_both(args, tmp_path)
    assert (python.returncode, python.stdout, python.stderr) == \
        (batch.returncode, batch.stdout, batch.stderr)


def test_same_saved_simulation(tmp_path):
    args = ["--steps", 2000, "--seed", 1, "--views", "all", "--save", "base",
            "--description", "from the command line"]
    batch, python = run_both(args, tmp_path)
    assert batch.returncode == python.returncode == 0
    batch_dir = tmp_path / "batch" / batch.stdout.decode().splitlines()[-1]
    python_dir = tmp_path / "python" / python.stdout.decode().splitlines()[-1]
    assert files_of(str(python_dir)) == files_of(str(batch_dir))


def test_a_closed_pipe_ends_both_by_sigpipe(tmp_path):
    """A reader that goes away (`| head -c 1`) ends either program silently by
    SIGPIPE, as it ends GNU tools, although the interpreter ignores it."""
    package_root = os.path.dirname(os.path.dirname(os.path.abspath(vandrel.__file__)))
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(
        [package_root] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]))
    for command in ([BATCH], [sys.executable, "-m", "vandrel"]):
        program = " ".join("'" + str(c) + "'" for c in command)
        done = subprocess.run(
            ["sh", "-c", "{ " + program + " --steps 2147483647 --trace -; echo $? >status; }"
             " | head -c 1 >/dev/null; exit $(cat status)"],
            cwd=tmp_path, capture_output=True, env=env, timeout=120,
            restore_signals=True)
        assert done.returncode == 128 + 13, command
        assert done.stderr == b"", command
