"""A point of comparison for the cell's speed: NEURON 8.2's own C loop
(ParallelContext.psolve) stepping a comparable 16-input cell with the same step of 0.5 ms,
beside vandrel-batch's run of the demonstration, in the same run.

The NEURON cell is a soma with Hodgkin-Huxley channels and a passive
dendrite of 16 segments; 13 excitatory and 3 inhibitory synapses (ExpSyn,
the simplest conductance synapse) sit one per segment, each driven by a
NetStim at 20 Hz with random intervals. Both runs are timed on one core.

    /usr/bin/python3 bench/bench_neuron.py [--batch build/src/batch/vandrel-batch] [--steps N]
"""
import argparse
import subprocess
import time


def neuron_steps_per_second(steps):
    from neuron import h

    h.load_file("stdrun.hoc")
    soma = h.Section(name="soma")
    soma.L = soma.diam = 20
    soma.insert("hh")
    dend = h.Section(name="dend")
    dend.L, dend.diam, dend.nseg = 400, 2, 16
    dend.insert("pas")
    dend.connect(soma(1))
    keep = []
    for k in range(16):
        syn = h.ExpSyn(dend((k + 0.5) / 16))
        syn.tau = 2
        syn.e = 0 if k < 13 else -80
        stim = h.NetStim()
        stim.interval, stim.number, stim.start, stim.noise = 50, 1e9, 0, 1
        con = h.NetCon(stim, syn)
        con.weight[0] = 0.002
        keep += [syn, stim, con]
    h.dt = 0.5
    h.steps_per_ms = 2
    h.tstop = steps * h.dt
    pc = h.ParallelContext()
    pc.set_maxstep(10)
    h.finitialize(-65)
    start = time.perf_counter()
    pc.psolve(h.tstop)
    elapsed = time.perf_counter() - start
    assert abs(h.t - h.tstop) < h.dt, f"NEURON stopped at {h.t} ms of {h.tstop}"
    return steps / elapsed, elapsed


def batch_steps_per_second(batch, steps):
    start = time.perf_counter()
    subprocess.run([batch, "--steps", str(steps)], check=True, stdout=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    return steps / elapsed, elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--batch", default="build/src/batch/vandrel-batch")
    parser.add_argument("--steps", type=int, default=2_000_000)
    args = parser.parse_args()
    ours, ours_s = batch_steps_per_second(args.batch, args.steps * 10)
    theirs, theirs_s = neuron_steps_per_second(args.steps)
    print(f"vandrel-batch: {ours / 1e6:.1f} M steps/s ({args.steps * 10} steps in {ours_s:.2f} s)")
    print(f"NEURON psolve: {theirs / 1e6:.3f} M steps/s ({args.steps} steps in {theirs_s:.2f} s)")
    print(f"ratio: {ours / theirs:.1f}")


if __name__ == "__main__":
    main()
