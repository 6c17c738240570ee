// The stimulus: a schedule row per input and the two spike generators that
// turn it into one spike flag per input and step.
//
// Rows and generators count from 0: row k < NE is excitatory input k + 1,
// row NE + j is inhibitory input j + 1.
#pragma once

#include <cstdint>
#include <vector>

#include "model/neuron.h"
#include "model/random.h"

namespace vandrel {

// One schedule entry. Mode 0 ("ext"): at step Step the input changes to Freq
// Hz. Mode 1 ("ext random"): Step is the low and Freq the high frequency.
struct TFreqItem {
  std::uint8_t Mode = 0;
  std::int32_t Step = 0;
  std::int32_t Freq = 0;
  friend bool operator==(const TFreqItem&, const TFreqItem&) = default;
};

using TFreqRow = std::vector<TFreqItem>;
using TFreqTab = std::vector<TFreqRow>;

// Periodic generator: fires at every n with (n - Anchor) a multiple of
// Interval; Interval 0 never fires.
struct TExtGen {
  std::int32_t Interval = 0;
  std::int32_t Anchor = 0;
  std::int32_t Freq = 0;
  std::int32_t Phase = 0;
};

// Random-interval generator. Started is 0 in the start state that SetRandGen
// leaves (and whenever its input is periodic): the first consultation then
// anchors the count at the current step, so a generator programmed in the
// middle of a run fires at once instead of staying silent. MaxInterval 0
// marks a generator programmed with a zero frequency: it never fires.
struct TRandGen {
  std::uint16_t MinInterval = 0;
  std::uint16_t MaxInterval = 0;
  std::uint16_t NextInterval = 0;
  std::uint16_t LastSpike = 0;
  std::uint8_t Started = 0;
};

// Working data of InputSpikes: per input, the interval of its periodic
// generator and a multiplier that tells by one multiplication whether a step
// difference is a multiple of it (instead of a division per input and step).
// InputSpikes recomputes an input's multiplier whenever its generator's
// interval differs from the one it was made for; no other code reads or
// writes it, so it cannot go stale.
class StimulusWorkspace {
 public:
  // Sized for this many inputs, nothing computed yet (InputSpikes also does
  // this itself when the count differs).
  void Reset(std::size_t inputs) { periodic.assign(inputs, {}); }

 private:
  friend struct InputStep;  // InputSpikes, in stimulus.cpp
  struct Divisibility {
    std::int32_t interval = 0;  // 0: not yet computed (a zero interval never fires)
    std::uint64_t multiplier = 0;
  };
  std::vector<Divisibility> periodic;
};

// The schedule with its generators, one of each per input, and the random
// numbers that all random-interval generators draw from.
struct Stimulus {
  TFreqTab FreqTab;
  std::vector<TExtGen> ExtGens;
  std::vector<TRandGen> RandGens;
  RandomGenerator Random;
  // Not part of the schedule: InputSpikes' own working data.
  StimulusWorkspace Workspace;
};

void SetExtGen(TExtGen& g, std::int32_t frequency, std::int32_t phase);
bool ExtGenFires(const TExtGen& g, std::int32_t n);

// Intervals are 2000 div the frequencies. Beyond the plain rule: negative
// frequencies count by their absolute value, a zero frequency silences the
// input, the two intervals are ordered (a low frequency above the high one
// swaps them), and no interval is shorter than 2 steps, the shortest a
// random train can realise (the step after a spike draws the next interval).
// Reseeds `random`, the generator's source of numbers.
void SetRandGen(TRandGen& g, std::int32_t low, std::int32_t high, RandomGenerator& random);
// Consulted once per step, in increasing steps, while its input is random.
// Step differences are taken modulo 65536 like LastSpike itself, so runs
// longer than 65,535 steps keep firing. Draws the next interval from `random`.
bool RandGenFires(TRandGen& g, std::int32_t n, RandomGenerator& random);

// The classical long-term potentiation schedule; silent generators.
void BuildDefaultSchedule(Stimulus& s, const TNeuron& neuron);
// Programs every generator from entry 0 of its row (first run of a
// simulation, and OK in the Frequencies dialog), and sizes InputSpikes'
// working data so that the run's steps allocate nothing.
void ApplyInitialSchedule(Stimulus& s);
// Applies the changes due at step n and writes the flags InEx and InInh.
// Needs a generator of each kind and a non-empty row per input, and flags for
// every input of the schedule.
void InputSpikes(Stimulus& s, TNeuron& neuron, std::int32_t n);

}  // namespace vandrel
