"""python3 -m vandrel [options]: vandrel-batch in this interpreter, with the
same options, output and exit status."""

import sys

from . import _vandrel


def main(argv=None):
    sys.stdout.flush()
    sys.stderr.flush()
    return _vandrel.batch_main(list(sys.argv[1:] if argv is None else argv))


if __name__ == "__main__":
    # As vandrel-batch: a reader that has gone ends the program by SIGPIPE,
    # which the interpreter ignores otherwise. Only here, as a program of its
    # own: main() called from a script leaves the script's signals alone.
    import signal

    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())
