"""python3 -m vandrel [options]: vandrel-batch, with the same options, output
and exit status. It runs the vandrel-batch that came with this package (or,
failing that, the one on PATH) on this process's standard streams."""

import os
import shutil
import signal
import subprocess
import sys


def batch_program():
    """The path of the vandrel-batch that came with this package, or of the
    one on PATH; None when there is none.

    In the build tree, the hidden file .build-tree-batch beside this one says
    where the build put it. Installed, the package lies in
    PREFIX/lib/python3*/*-packages/vandrel, and the program in PREFIX/bin.
    """
    here = os.path.dirname(os.path.abspath(__file__))
    candidates = []
    try:
        with open(os.path.join(here, ".build-tree-batch"), encoding="utf-8") as f:
            candidates.append(os.path.join(here, f.read().strip()))
    except OSError:
        pass
    candidates.append(os.path.join(here, os.pardir, os.pardir, os.pardir, os.pardir, "bin",
                                   "vandrel-batch"))
    for path in candidates:
        path = os.path.normpath(path)
        if os.path.isfile(path) and os.access(path, os.X_OK):
            return path
    return shutil.which("vandrel-batch")


def main(argv=None):
    """Runs vandrel-batch with `argv` (default: this program's arguments) and
    returns its exit status."""
    args = list(sys.argv[1:] if argv is None else argv)
    program = batch_program()
    if program is None:
        sys.stderr.write("vandrel: vandrel-batch is not installed beside the package or on PATH\n")
        return 1
    sys.stdout.flush()
    sys.stderr.flush()
    status = subprocess.call([program, *args])
    # Ended by a signal (a closed pipe): the status a shell gives that.
    return 128 - status if status < 0 else status


def _exec(argv):
    """Becomes vandrel-batch: the same process, so a signal or a closed pipe
    ends it exactly as it ends vandrel-batch."""
    program = batch_program()
    if program is None:
        sys.exit(main(argv))
    sys.stdout.flush()
    sys.stderr.flush()
    # The interpreter ignores SIGPIPE, and an ignored signal stays ignored
    # across exec: vandrel-batch gets the disposition a program gets from a
    # shell, so that a reader that has gone ends it as it ends GNU tools.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    os.execv(program, [program, *argv])


if __name__ == "__main__":
    _exec(sys.argv[1:])
