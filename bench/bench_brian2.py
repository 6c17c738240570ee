#!/usr/bin/python3
"""Brian2's way of sweeping, to read the batch engine's figure against
(bench_batch): one NeuronGroup of N leaky integrate-and-fire cells, each with
its own threshold and time constant, driven by Poisson inputs of 10 to 300
Hz, simulated in steps of 0.5 ms by Brian2's C++ standalone device on one
thread. Prints the cell-steps per second of the run itself (not the code
generation and compilation before it).

    /usr/bin/python3 bench/bench_brian2.py [--cells 1000] [--steps 20000]

Each Brian2 cell integrates one membrane equation per step (an exponential
decay and a sum of weighted input spikes); a Vandrel cell moves 29 delay lines
of 33 samples, sums 16 spine and one soma potential in Singles, updates 13
memory volumes and draws its random inputs.
"""

import argparse
import sys
import tempfile
import time


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cells", type=int, default=1000)
    parser.add_argument("--steps", type=int, default=20000)
    args = parser.parse_args()

    import brian2 as b2
    from brian2 import Hz, NeuronGroup, PoissonInput, mV, ms, run

    with tempfile.TemporaryDirectory() as build:
        b2.set_device("cpp_standalone", directory=build, build_on_run=False)
        b2.prefs.devices.cpp_standalone.openmp_threads = 0
        b2.defaultclock.dt = 0.5 * ms
        cells = NeuronGroup(args.cells, """dv/dt = (-80*mV - v) / tau : volt (unless refractory)
                                           tau : second
                                           theta : volt""",
                            threshold="v > theta", reset="v = -80*mV", refractory=1.5 * ms,
                            method="exact")
        cells.v = -80 * mV
        cells.tau = "(10 + 20 * i / N) * ms"
        cells.theta = "(-55 + 10 * i / N) * mV"
        # 16 inputs per cell at 10 to 300 Hz, as the example's schedules.
        for k in range(16):
            PoissonInput(cells, "v", N=1, rate=(10 + k * 290 / 15) * Hz,
                         weight=(2.5 if k < 13 else -1.25) * mV)
        run(args.steps * b2.defaultclock.dt)
        started = time.perf_counter()
        b2.device.build(directory=build, compile=True, run=False)
        compiled = time.perf_counter()
        b2.device.run(directory=build, with_output=False, run_args=[])
        ran = time.perf_counter() - compiled
        seconds = getattr(b2.device, "_last_run_time", None) or ran
    cell_steps = args.cells * args.steps
    print(f"brian2: {args.cells} cells x {args.steps} steps (cpp_standalone, one thread): "
          f"{seconds:.3f} s of run, {cell_steps / seconds / 1e6:.1f} M cell-steps/s "
          f"(build {compiled - started:.1f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
