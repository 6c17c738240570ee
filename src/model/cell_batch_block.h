// The state of one block of a CellBatch: kBatchLanes cells, every number of
// theirs stored lane by lane (array[...][lane]), so that one vector register
// holds the same number of several cells. Internal to the batch: the driver
// (cell_batch.cpp) fills it and makes the stimulus, the kernel
// (cell_batch_kernel.cpp) steps it.
//
// Small counters (Refrak, Hyper, InhRun, InhSleep) are held as doubles, which
// hold them exactly, so that the decisions of every lane are made in the
// same registers as the potentials; a set of lanes is a word of bits, lane
// l at bit l.
//
// The delay lines of a block move forward together through one window of
// slots (see delay_line.h: moving forward writes the slot after the window
// and moves its start), whatever each cell does. A line of a cell that does
// not move in a step (a refractory or firing cell, an inhibitory line held
// while the cell is hyperpolarized) is then moved back by one sample within
// the window. Most such lines hold one value in every sample (a line at rest
// after a firing), which moving leaves as it is: each line of each lane
// keeps the block step from which on it is even, at the latest. A lane held
// for several steps (a refractory cell) is moved back once, when it computes
// again.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/cell_batch.h"
#include "model/time_course.h"
#include "platform/exp_log.h"

namespace vandrel {

using LaneBits = std::uint64_t;

// Results of exp kept by the bits of their argument: the same bits give the
// same result, so a result found here is the one exp would give. A slot
// holds the last argument that fell on it; the argument 0, whose bits are a
// slot's start, is never looked up (exp(0) is 1, taken as such).
struct ExpMemo {
  static constexpr int kBits = 10;
  std::uint64_t key[std::size_t{1} << kBits] = {};
  double value[std::size_t{1} << kBits];

  static std::uint64_t BitsOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
  }
  static std::size_t Slot(double x) {
    return static_cast<std::size_t>((BitsOf(x) * 0x9E3779B97F4A7C15u) >> (64 - kBits));
  }
  bool Holds(std::size_t slot, double x) const { return key[slot] == BitsOf(x) && x != 0.0; }
  void Keep(double x, double result) {
    const std::size_t slot = Slot(x);
    key[slot] = BitsOf(x);
    value[slot] = result;
  }
};

// W: the lanes of the block, kBatchLanes or kNarrowLanes.
template <std::size_t W>
struct alignas(64) BatchBlock {
  static_assert(W <= 64 && 64 % W == 0 && W % 8 == 0);
  static constexpr int kEx = 13, kInh = 3, kInputs = kEx + kInh, kPositions = 16;
  // Lines of a slot: excitatory inputs 1..13 at 0..12, their memory lines at
  // 13..25, inhibitory inputs 1..3 at 26..28.
  static constexpr int kMex = kEx, kInhLine = 2 * kEx, kLines = 2 * kEx + kInh;
  static constexpr int kSlots = 4 * kKernelLength;
  static constexpr int kLastStart = kSlots - kKernelLength;
  static constexpr std::size_t L = W;

  // lines[now + s][line][lane] is sample s (0..32) of the line.
  float lines[kSlots][kLines][L];
  int now = 0;
  std::int64_t steps = 0;  // steps the block has made
  std::size_t firstCell = 0, cellCount = 0;  // the batch's cells in lanes 0..cellCount - 1
  // Per line and lane: the step from which on the line holds one value in
  // every sample, at the latest (kKernelLength steps after anything is
  // added, one more for every step it was held since). Samples from
  // evenFrom - steps - 1 to 32 are equal already.
  std::int64_t evenFrom[L][kLines];
  // A lane that does not move (a refractory or firing cell) leaves its lines
  // where they are, lag[lane] slots behind the window, until it computes
  // again (see CatchUp in the kernel): its sample s is at slot now - lag + s.
  std::int64_t lag[L] = {};
  LaneBits lagging = 0;  // the lanes whose lag is not 0

  // Parameters, per lane.
  double rest[L], treshold[L], kep[L], caMT[L], clog[L];
  float restSingle[L];
  double cRefrak[L];      // CRefrak
  double refrakStart[L];  // CRefrak taken as a Byte
  double sleepC[L];
  float exKernel[kKernelLength][L], mexKernel[kKernelLength][L], inhKernel[kKernelLength][L];
  double somaWeight[kEx][L];
  // DendriteWeight(a, p): the inputs of one position side by side, as the
  // calcium flag reads them.
  float weight[L][kPositions][kInputs];  // [lane][position p - 1][input a - 1]
  // The same by input, the positions side by side, as SpinePotentials reads
  // them.
  float weightByInput[L][kInputs][kPositions];  // [lane][input a - 1][position p - 1]

  // State.
  double memVol[kEx][L];
  ExpMemo memo;  // of the memory's exp, for every lane
  double computedSteps[L];  // the steps the lane has computed (not refractory) since it joined
  // Per excitatory input i and lane l, bit i * L + l of these words: the
  // lane's memory line holds rest in every sample and its volume drains
  // exactly (see Drained), so that its memory needs no work until the line
  // is raised again. memVol is then the volume when the lane had made
  // settledAt computed steps. The inputs side by side in a word let the
  // memory's update go through the unsettled lanes of all inputs in one
  // loop.
  static constexpr std::size_t kSettledWords = (kEx * L + 63) / 64;
  LaneBits settled[kSettledWords] = {};
  double settledAt[kEx][L];
  static constexpr LaneBits kAllLanes = L == 64 ? ~LaneBits{0} : (LaneBits{1} << L) - 1;
  // The lanes whose memory of excitatory input i (0..12) is settled.
  LaneBits Settled(int i) const {
    const std::size_t at = static_cast<std::size_t>(i) * L;
    return (settled[at / 64] >> (at % 64)) & kAllLanes;
  }
  void Unsettle(int i, LaneBits lanes) {
    const std::size_t at = static_cast<std::size_t>(i) * L;
    settled[at / 64] &= ~(lanes << (at % 64));
  }
  void Settle(int i, std::size_t lane) {
    const std::size_t at = static_cast<std::size_t>(i) * L + lane;
    settled[at / 64] |= LaneBits{1} << (at % 64);
  }
  // The samples a time course can change (excitatory, memory, inhibitory):
  // from the first to the last sample that is not 0 in any lane's course.
  // Adding 0 leaves a sample as it is unless the sample is -0, which no step
  // makes; a cell that brings one in makes every sample count.
  int courseFirst[3] = {kKernelLength, kKernelLength, kKernelLength};
  int courseEnd[3] = {0, 0, 0};
  // Sample 0 of the excitatory (0..12) and inhibitory (13..15) lines after
  // the arrivals of the lane's last computed step: the spine potentials of
  // that step follow from them.
  float spineInput[kInputs][L];
  LaneBits spineInputKnown = 0;  // a computed step since the cell joined
  float joinedSpinePot[kPositions][L];  // the cell's spines and flags when it joined
  std::uint8_t joinedCaFlag[kEx][L];
  float somaPot[L];
  // The soma sums of the next steps made with one step's from the lines'
  // samples 1 and 2 (see the kernel's somaChain): the next step's is
  // somaAhead[aheadTaken], aheadSteps of them are left, and they hold in
  // the lanes of aheadValid, those that moved forward unhindered since.
  static constexpr int kAhead = 2;
  double somaAhead[kAhead][L];
  int aheadSteps = 0, aheadTaken = 0;
  LaneBits aheadValid = 0;
  double refrak[L], hyper[L], inhRun[kInh][L], inhSleep[kInh][L];
  LaneBits hyperLanes = 0;  // the lanes whose hyper is 1
  LaneBits fired = 0;
  LaneBits spiking[kInputs] = {};  // this step's flags by input: the lanes whose input k spikes
  std::uint32_t spikingInputs = 0;  // bit k: input k spikes in some lane

  // A volume v on which (1 + v) - 1 is exact, below 2^52, after `steps`
  // steps at rest: each takes 1 from it, exactly, while it is above 1.
  static double Drained(double v, double steps) {
    if (!(v > 1)) return v;
    return v - std::min(steps, std::ceil(v - 1));
  }
  // The memory volume of excitatory input i (0..12) of a lane now.
  double Volume(int i, std::size_t lane) const {
    if (!((Settled(i) >> lane) & 1u)) return memVol[i][lane];
    return Drained(memVol[i][lane], computedSteps[lane] - settledAt[i][lane]);
  }

  // Spine potential of position p (1..16) of a lane from spineInput, summed
  // as UpdateSpinePot sums it. An input at rest adds weight * 0 to a sum
  // that is never -0 (it starts at ReP, an integer), which leaves it as it
  // is: such terms are skipped, which shortens the chain of roundings.
  float SpinePotential(std::size_t lane, int p) const {
    const double r = rest[lane];
    float sum = restSingle[lane];
    for (int a = 1; a <= kInputs; ++a) {
      const double rise = static_cast<double>(spineInput[a - 1][lane]) - r;
      if (rise != 0.0)
        sum = static_cast<float>(static_cast<double>(weight[lane][p - 1][a - 1]) * rise + static_cast<double>(sum));
    }
    return sum;
  }
  // Every spine potential of a lane (position p at out[p - 1]), the sums of
  // SpinePotential side by side: the positions are the inner loop, which the
  // compiler runs in vector registers.
  void SpinePotentials(std::size_t lane, float (&out)[kPositions]) const {
    const double r = rest[lane];
    double sum[kPositions];
    for (double& s : sum) s = restSingle[lane];
    for (int a = 1; a <= kInputs; ++a) {
      const double rise = static_cast<double>(spineInput[a - 1][lane]) - r;
      if (rise == 0.0) continue;
      const float* w = weightByInput[lane][a - 1];
      for (int p = 0; p < kPositions; ++p)
        sum[p] = static_cast<double>(static_cast<float>(static_cast<double>(w[p]) * rise + sum[p]));
    }
    for (int p = 0; p < kPositions; ++p) out[p] = static_cast<float>(sum[p]);
  }
};


}  // namespace vandrel
