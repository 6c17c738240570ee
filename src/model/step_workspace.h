// What the fast step (CellStepper) keeps beside a cell: the weights of
// DendriteWeight and SomaWeight as tables for the shape they were computed
// for (a step reads a table instead of recomputing 272 quotients; the values
// are the bits the functions return) and scratch space, so that a step
// allocates nothing. Nothing in it is state of the cell: a workspace made for
// one cell steps any other of the same shape to the same bits.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/neuron.h"
#include "platform/exp_log.h"

namespace vandrel {

struct StepWorkspace {
  // Lanes of a weight row come in blocks of this many doubles: a whole
  // number of vector registers of every target (eight doubles at most).
  static constexpr std::size_t kBlock = 8;

  // The parameters the tables were made for; NE = -1 before the first step.
  std::int32_t NE = -1, NI = -1, NPos = -1;
  double LSW = 0;
  // Every weight is a finite number: only then does a term of a line at rest
  // (weight times 0) leave its sum as it is, so that the kernels may skip it.
  bool finiteWeights = false;
  // The default cell's shape (13 excitatory and 3 inhibitory inputs on 16
  // positions) with every weight of an input a on a position b with
  // a - b >= NPos / 4 at 0 (its fast step leaves those terms out by their
  // places): the kernels have a step of its own for it, with everything of
  // the shape known when it is compiled.
  bool defaultShape = false;
  // A row per input a = 0..NE + NI (row 0 unused) of one lane per position
  // (lane p - 1 for position p), padded with 0 to whole blocks.
  std::vector<double> dendrite;
  std::size_t row = 0;               // the length of a row of dendrite
  std::vector<double> soma;          // [i] = SomaWeight(i), i = 1..NE
  // Per input a: sample 0 of its line minus ReP, with room for whole
  // registers past the last input.
  std::vector<double> rise;
  // Bit a % 64 of word a / 64: the rise of input a is not 0.
  std::vector<std::uint64_t> raised;
  std::vector<double> expMemo;       // pairs (x, exp(x)) of recent memory steps
  std::vector<float> spineTail;      // the last block of spine sums, for positions that end inside it

  // Whether the tables were made for n's shape and LSW (defined in
  // neuron.h's terms below the struct).
  inline bool FitsShapeOf(const TNeuron& n) const;
  // Makes the tables for n's shape and LSW.
  void Rebuild(const TNeuron& n);
  // exp(x), remembered: a raised memory line takes the same few values again
  // and again (the memory time course and its overlaps), and exp is the
  // costliest call of a step. The same function of the same argument gives
  // the same bits.
  double MemoExp(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const std::size_t slot = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - kExpMemoBits));
    double* entry = &expMemo[2 * slot];
    if (entry[0] == x) return entry[1];  // a NaN argument never matches
    const double value = Exp(x);
    entry[0] = x;
    entry[1] = value;
    return value;
  }
  // LTPValue(n, i), remembered per input with the volume and Clog it was
  // taken for: a trained input's volume stays the same for many steps
  // between its spikes, and its logarithm is the costliest part of an
  // arrival. The same function of the same arguments gives the same bits.
  float MemoLtp(const TNeuron& n, std::int32_t i) {
    LtpEntry& e = ltpMemo[static_cast<std::size_t>(i)];
    // A NaN volume or Clog never matches.
    if (e.volume == n.MemVol[i] && e.clog == n.Clog) return e.gain;
    e = {n.MemVol[i], n.Clog, LTPValue(n, i)};
    return e.gain;
  }
  struct LtpEntry {
    double volume, clog;
    float gain;
  };
  std::vector<LtpEntry> ltpMemo;     // per excitatory input

  // exp(10 * (s - ReP)) of a memory sample s, for the ReP that ForgetSampleExps
  // was last given (sampleExpReP), remembered by the bits of s: the default
  // cell's step looks a raised memory line up by its sample alone, with no
  // arithmetic before the look-up. The same function of the same sample and
  // ReP gives the same bits.
  double MemoSampleExp(Sample s) {
    std::uint32_t bits;
    std::memcpy(&bits, &s, sizeof bits);
    SampleExp& e = sampleExpMemo[(bits * 0x9E3779B1u) >> (32 - kExpMemoBits)];
    if (e.sample == bits) return e.value;
    e = {bits, MemoExp(10 * (static_cast<double>(s) - sampleExpReP))};
    return e.value;
  }
  // Empties the memory of MemoSampleExp for ReP `rest`.
  void ForgetSampleExps(std::int32_t rest);
  struct SampleExp {
    std::uint32_t sample;  // bits
    double value;
  };
  std::vector<SampleExp> sampleExpMemo;
  std::int32_t sampleExpReP = 0;

  // The memory has 2^kExpMemoBits entries; the slot of x is the top bits of
  // a hash of its bits.
  static constexpr int kExpMemoBits = 8;
};

inline bool StepWorkspace::FitsShapeOf(const TNeuron& n) const {
  return NE == n.NE && NI == n.NI && NPos == n.NPos && LSW == n.LSW;
}

// Whether ReP has a Single of its value (every ReP up to 2^24 in size): the
// lines then rest at ReP itself, and a sample of the bits of ReP as a Single
// has a rise of 0. The default cell's own step is made for such a ReP.
inline bool RestIsASingle(const TNeuron& n) {
  return static_cast<double>(static_cast<float>(n.ReP)) == static_cast<double>(n.ReP);
}

}  // namespace vandrel
