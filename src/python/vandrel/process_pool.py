"""The processes of this machine that sweeps without a client keep between
sweeps: each has a pipe of its own, through which it takes one chunk of
configurations at a time and sends back their values.

A pipe per process, rather than one queue that all of them read under a lock
(concurrent.futures, multiprocessing.Pool): a queue hands its tasks out one
process after the other, each woken by the one before, so that on a busy
machine the last of 15 took its chunk some 20 ms after the first, while the
first ones already stepped their cells; through its own pipe each process
is woken by its chunk as soon as that is sent."""

import multiprocessing
import multiprocessing.connection
import pickle
import signal
import threading
import time
import traceback
from concurrent.futures.process import BrokenProcessPool

# Seconds a new pool's processes may take to start before a sweep goes on
# with those that have (the others take their chunks once they are there).
START_SECONDS = 60
# Seconds a process may take to end once told to, before it is killed.
_END_SECONDS = 5


class RemoteTraceback(Exception):
    """Where an error of a pool process happened: the cause of what a sweep
    raises for it, its text the process's traceback."""

    def __init__(self, text):
        super().__init__(text)
        self.text = text

    def __str__(self):
        return self.text


def context():
    """How the pool's processes start. Not as copies of this process: a copy
    would inherit the locks of whatever threads this one runs (a Dask
    client's, a notebook's) in the state they happened to be in. Where it can,
    multiprocessing's fork server, a fresh process of its own that imports
    vandrel once and then forks each process of the pool with it imported:
    fresh interpreters ("spawn") each import numpy and vandrel again, all at
    once. Either way a process imports the calling script again."""
    if "forkserver" not in multiprocessing.get_all_start_methods():
        return multiprocessing.get_context("spawn")
    chosen = multiprocessing.get_context("forkserver")
    # Keeping what a script has asked the server to import itself; once the
    # server runs, this changes nothing.
    from multiprocessing import forkserver
    preload = list(getattr(getattr(forkserver, "_forkserver", None), "_preload_modules", []))
    if "vandrel.sweep" not in preload:
        chosen.set_forkserver_preload(preload + ["vandrel.sweep"])
    return chosen


def _serve(connection, run):
    """A pool process: runs `run(*task)` for every task that comes through
    `connection` and sends back (True, value) or (False, error, traceback),
    until the pipe closes."""
    # Ctrl-C reaches the whole process group: the sweep's process ends the
    # pool, while a process of the pool that took it would only die.
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    try:
        connection.send_bytes(b"")  # started
        while True:
            task = connection.recv_bytes()
            try:
                reply = (True, run(*pickle.loads(task)))
            except Exception as e:
                reply = (False, e, traceback.format_exc())
            connection.send_bytes(_pickled_reply(reply))
    except (EOFError, OSError):  # the pool has ended
        return


def _pickled_reply(reply):
    try:
        return pickle.dumps(reply)
    except Exception as e:
        if reply[0]:
            stand_in = RuntimeError(f"vandrel.sweep: the values of a chunk cannot be pickled to "
                                    f"be sent back ({type(e).__name__}: {e})")
        else:  # the error itself: its type and text go back
            error = reply[1]
            stand_in = RuntimeError(f"{type(error).__name__}: {error}")
            stand_in.__notes__ = [str(note) for note in getattr(error, "__notes__", [])]
        return pickle.dumps((False, stand_in, traceback.format_exc()))


class _Process:
    def __init__(self, chosen, run):
        self.connection, theirs = chosen.Pipe()
        self.process = chosen.Process(target=_serve, args=(theirs, run), daemon=True,
                                      name="vandrel sweep")
        self.process.start()
        theirs.close()
        # The task it runs, (key, pickled arguments), or _STALE for one of a
        # call that ended before its value came.
        self.task = None

    def end(self):
        self.connection.close()

    def kill(self):
        self.connection.close()
        if self.process.is_alive():
            self.process.kill()


_STALE = object()
_NOTHING = object()
_DIED = object()


class ProcessPool:
    """`workers` processes that run `run(*task)` for the tasks of one call of
    `map` at a time. A process that dies is replaced, and its task given to a
    process again, up to `retries` times in one call; then BrokenProcessPool."""

    def __init__(self, workers, run, retries):
        self.workers = workers
        self._run = run
        self._retries = retries
        self._context = context()
        self._lock = threading.Lock()  # one call of map at a time
        self._processes = [_Process(self._context, run) for _ in range(workers)]
        self._wait_started()

    def _wait_started(self):
        """Waits until every process has imported vandrel (or START_SECONDS
        have passed): a task sent to one still starting would wait in its
        pipe, and a large one would hold up the sending of the others."""
        until = time.monotonic() + START_SECONDS
        waiting = {p.connection: p for p in self._processes}
        while waiting:
            left = until - time.monotonic()
            if left <= 0:
                return
            for ready in multiprocessing.connection.wait(list(waiting), timeout=left):
                # Started, or died starting (then found so by its first task).
                self._receive(waiting.pop(ready))

    @property
    def usable(self):
        """False once the pool has been ended or killed (by Ctrl-C in a call)."""
        return bool(self._processes)

    def map(self, tasks, done):
        """Runs every task (key, args) on the pool, calling done(key, value) as
        each ends; an error of a task is raised here, with the traceback of
        its process as its cause."""
        # All pickled first: the first processes to take theirs start their
        # cells at once, and the pickling of the others would then wait for
        # a core.
        tasks = [(key, pickle.dumps(args)) for key, args in tasks]
        with self._lock:
            self._map(tasks, done)

    def _map(self, tasks, done):
        tasks.reverse()  # taken from the end: in order
        self._deaths = 0
        try:
            while True:
                self._dispatch(tasks)
                busy = {}
                for p in self._processes:
                    if p.task is not None:
                        busy[p.connection] = busy[p.process.sentinel] = p
                if not tasks and all(p.task is _STALE for p in busy.values()):
                    return  # (the next call waits for the stale ones)
                for ready in multiprocessing.connection.wait(list(busy)):
                    process = busy[ready]
                    if process.task is None or process not in self._processes:
                        continue  # its pipe and its end were both ready
                    reply = self._receive(process)
                    if reply is _DIED:
                        self._replace(process, tasks)
                        continue
                    if reply is _NOTHING:
                        continue
                    task, process.task = process.task, None
                    if task is _STALE:
                        continue
                    if not reply[0]:
                        _, error, text = reply
                        raise error from RemoteTraceback(text)
                    done(task[0], reply[1])
        except BaseException as e:
            if isinstance(e, Exception):
                # The processes still running this call's tasks finish them;
                # their values are dropped when they come.
                for process in self._processes:
                    if process.task is not None:
                        process.task = _STALE
            else:  # KeyboardInterrupt and the like: nothing waits for them
                self._kill()
            raise

    def _dispatch(self, tasks):
        """Gives the next tasks to the idle processes."""
        for index in range(len(self._processes)):
            while tasks and self._processes[index].task is None:
                process = self._processes[index]
                process.task = tasks.pop()
                if not self._send(process, process.task[1]):
                    self._replace(process, tasks)  # died idle: the new one takes it

    def _send(self, process, pickled):
        try:
            process.connection.send_bytes(pickled)
            return True
        except OSError:  # BrokenPipeError: it died
            return False

    @staticmethod
    def _receive(process):
        """A process's reply; _NOTHING when it only said it has started, or
        nothing has come; _DIED when it died."""
        connection = process.connection
        try:
            if not connection.poll():
                return _NOTHING if process.process.is_alive() else _DIED
            data = connection.recv_bytes()
        except (EOFError, OSError):
            return _DIED
        if not data:
            return _NOTHING
        try:
            return pickle.loads(data)
        except Exception as e:  # a value this process cannot unpickle
            return (False, e, traceback.format_exc())

    def _replace(self, process, tasks):
        """A fresh process in place of one that died; its task, unless a stale
        one, goes back to the front of the line, or BrokenProcessPool when
        processes have died too often in this call."""
        process.kill()
        self._processes[self._processes.index(process)] = _Process(self._context, self._run)
        self._deaths += 1
        if self._deaths > self._retries:
            what = "" if process.task is _STALE else f", the last one running task {process.task[0]!r}"
            raise BrokenProcessPool(f"vandrel.sweep: processes of the pool died {self._deaths} "
                                    f"times in one sweep{what}")
        if process.task is not _STALE:
            tasks.append(process.task)

    def _kill(self):
        for process in self._processes:
            process.kill()
        self._processes = []

    def shutdown(self):
        """Ends the processes once a call of map in another thread is over
        (or after a few seconds): each finishes what it runs, then ends; one
        that takes more than a few seconds more is killed."""
        if self._lock.acquire(timeout=_END_SECONDS):
            self._lock.release()
        for process in self._processes:
            process.end()
        for process in self._processes:
            process.process.join(_END_SECONDS)
            if process.process.is_alive():
                process.process.kill()
                process.process.join()
        self._processes = []
