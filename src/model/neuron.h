// The Vandrel cell: one model neuron with NE excitatory and NI inhibitory
// inputs on a dendrite of NPos positions, advanced in steps of 0.5 ms.
//
// The record is plain data; the free functions below set it up and step it.
// Every per-input array has one element more than there are inputs and
// element 0 (row 0 of each table) is never written. Inputs and positions are
// numbered from 1: excitatory inputs 1..NE, inhibitory inputs 1..NI,
// positions 1..NPos (input i at position i, inhibitory input j at NE + j).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/delay_line.h"
#include "model/time_course.h"

namespace vandrel {

// Rows of 33 samples (0..32), indexed tab[row][sample].
using TExTab = DelayLines;
using TMexTab = DelayLines;
using TInhTab = std::vector<DelayLine>;
using TInEx = std::vector<std::uint8_t>;
using TInInh = std::vector<std::uint8_t>;

struct TNeuron {
  // Time courses, rebuilt by ResetState.
  KernelRow ExKernel{};
  KernelRow MexKernel{};
  KernelRow InhKernel{};

  std::vector<double> MemVol;      // NE + NI + 1; only 1..NE ever move
  std::vector<float> SpinePot;     // NE + NI + 1; positions 1..NPos
  TInEx InEx;                      // NE + 1; spike flags of the coming step
  TInInh InInh;                    // NI + 1
  TExTab ExTab;                    // NE + 1 rows
  TMexTab MexTab;                  // NE + 1 rows
  TInhTab InhTab;                  // NI + 1 rows

  std::int32_t Fired = 0;
  std::int32_t SpikeClock = 0;     // steps that did not fire since InitNeuron
  std::vector<std::uint16_t> SpikeTimes;  // low 16 bits of SpikeClock per firing
  std::uint16_t LastISI = 0;
  std::uint16_t PrevISI = 0;
  float SomaPot = 0;
  std::uint8_t Refrak = 0;
  TInInh InhRun;                   // NI + 1
  TInInh InhSleep;                 // NI + 1
  std::uint8_t Hyper = 0;
  std::vector<std::uint8_t> CaFlag;  // NE + 1

  // Parameters, set once by SetDefaults.
  std::int32_t NE = 0, NI = 0, NPos = 0;
  std::int32_t Treshold = 0, KEP = 0, ReP = 0, CRefrak = 0;
  std::int32_t CaMT = 0, SleepC = 0, RSP = 0;
  double EPSPd = 0, IPSPd = 0, LSW = 0, Clog = 0;
};

// Set-up. None of them reports an error.
// Writes every parameter to its default.
void SetDefaults(TNeuron& n);
// Rebuilds the time courses from EPSPd and IPSPd and puts delay lines, memory
// and slow-down state to rest; the spike list and clock carry on. Needs sized
// arrays.
void ResetState(TNeuron& n);
// Optionally SetDefaults, then sizes, clears and resets the record and starts
// an empty spike list: the resting cell a run begins with, from a record in
// any state (program start, New), in one call. Every dynamic array is given
// its length from NE and NI (NE, NI >= 0) anew with every element 0 before
// the delay lines are put to rest, so nothing of a run before stays; the
// parameters stay as they were without defaults.
void InitNeuron(TNeuron& n, bool withDefaults);

// Whether every dynamic array has the length InitNeuron gives it from NE
// and NI (NE, NI >= 0): what a step needs of a record. Inline: the fast step
// checks it every step.
inline bool IsSized(const TNeuron& n) {
  const auto ne1 = static_cast<std::size_t>(n.NE) + 1, ni1 = static_cast<std::size_t>(n.NI) + 1;
  const auto all1 = static_cast<std::size_t>(n.NE) + static_cast<std::size_t>(n.NI) + 1;
  return n.NE >= 0 && n.NI >= 0 && n.MemVol.size() == all1 && n.SpinePot.size() == all1 &&
         n.InEx.size() == ne1 && n.InInh.size() == ni1 && n.ExTab.size() == ne1 &&
         n.MexTab.size() == ne1 && n.InhTab.size() == ni1 && n.InhRun.size() == ni1 &&
         n.InhSleep.size() == ni1 && n.CaFlag.size() == ne1;
}

// One step of 0.5 ms from the spike flags in InEx and InInh (which it leaves
// as they are), written as the model defines it: every term of every sum
// from its weight function, in the order of the definition. It is the
// reference every faster form of the step (CellStepper) is compared with, bit
// for bit, and the step used where the processor has no vector unit. Needs a
// record set up by InitNeuron; the model is defined for NE >= 2 and
// NPos >= 2. Allocates nothing but a firing's spike-list entry.
void StepNeuron(TNeuron& n);

// Gain of excitatory input i (1..NE) from its memory volume; 1 for the other
// elements of MemVol (NE + 1..NE + NI), which never train.
float LTPValue(const TNeuron& n, std::int32_t i);
// Weight of the input at position a (1..NE + NI) on the spine at position b
// (1..NPos).
float DendriteWeight(const TNeuron& n, std::int32_t a, std::int32_t b);
// Weight of excitatory input i (1..NE) on the soma.
float SomaWeight(const TNeuron& n, std::int32_t i);
// Recomputes SpinePot[p] (mV) from sample 0 of every delay line; a p outside
// 1..NPos does nothing.
void UpdateSpinePot(TNeuron& n, std::int32_t p);
// The per-step change of MemVol[i] (steps) for excitatory input i (1..NE).
void UpdateMemVol(TNeuron& n, std::int32_t i);
// Step 11 of a step that fired: the low 16 bits of SpikeClock join
// SpikeTimes and, from the third firing on, LastISI and PrevISI take the
// intervals (modulo 65536). The reference and the fast step share it.
void RecordFiring(TNeuron& n);
// Step 9 of a step that did not fire: every line forward; an inhibitory one,
// while the cell is hyperpolarized, only for InhRun steps and then every
// SleepC-th step. NI is n.NI (a constant where the fast step knows the
// shape). The reference and the fast step share it; inline, as the fast step
// takes it nearly every step.
inline void AdvanceLines(TNeuron& n, std::int32_t NI) {
  n.ExTab.Advance();
  n.MexTab.Advance();
  // Through a pointer of its own: the counters' byte stores could alias the
  // table's.
  DelayLine* const inh = n.InhTab.data();
  if (n.Hyper == 0) {
    for (std::int32_t j = 1; j <= NI; ++j) inh[j].Advance();
    return;
  }
  for (std::int32_t j = 1; j <= NI; ++j) {
    if (n.InhRun[j] > 0) {
      n.InhRun[j] = static_cast<std::uint8_t>(n.InhRun[j] - 1);
      inh[j].Advance();
    } else {
      n.InhSleep[j] = static_cast<std::uint8_t>(n.InhSleep[j] + 1);
      if (n.InhSleep[j] == n.SleepC) {
        n.InhSleep[j] = 0;
        inh[j].Advance();
      }
    }
  }
}

}  // namespace vandrel
