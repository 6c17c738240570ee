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

class Stimulus;
struct FrequencyChange;  // schedule_changes.h

// A periodic generator: sets Freq and Phase, Interval = 2000 div frequency (0
// for a zero frequency, and for one above 2000 Hz) and Anchor = Interval *
// phase div 100, the product wrapped to 32 bits.
void SetExtGen(TExtGen& g, std::int32_t frequency, std::int32_t phase);
// Whether g fires at step n: (n - Anchor), wrapped to 32 bits, is a multiple
// of Interval (signs ignored). Never for Interval 0.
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

// The classical long-term potentiation schedule, a row per input of the cell,
// and silent generators, a pair per input (each SetRandGen reseeds Random).
void BuildDefaultSchedule(Stimulus& s, const TNeuron& neuron);
// Programs every generator from entry 0 of its row (first run of a
// simulation, and OK in the Frequencies dialog): SetExtGen(Freq, 0) for
// "ext", SetRandGen(Step, Freq) for "ext random". Also prepares InputSpikes'
// working data, so that the run's steps allocate nothing. Needs as many
// non-empty rows as generator pairs.
void ApplyInitialSchedule(Stimulus& s);
// Applies the changes due at step n and writes the flags InEx[1..NE] and
// InInh[1..] of input k (row k) at step n. A row whose entry 0 is "ext random"
// consults its random generator (in input order: they share Random); any
// other row clears its random generator's Started, and if it has more than
// one entry, its first entry with Step n reprograms its periodic generator
// (SetExtGen(Freq, Step)) before the flag is taken from that generator.
// Steps may come in any order (a run restarts at 0, a single step can repeat
// one); consecutive steps are the fast case. Needs as many non-empty rows as
// generator pairs, and flags for every input.
void InputSpikes(Stimulus& s, TNeuron& neuron, std::int32_t n);
// How many steps from n on, at most `limit`, InputSpikes would take without
// a spike, a draw or a change of anything but the cell's flags (which it
// clears): 0 unless n is the step after the last one taken, with nothing of
// the stimulus changed since, and whenever step n itself has a spike or a
// change.
std::int32_t QuietSteps(const Stimulus& s, std::int32_t n, std::int32_t limit);
// Takes the `count` steps from n (1 <= count <= QuietSteps(s, n, count)) as
// InputSpikes would, in one call: the cell's flags become 0.
void PassQuietSteps(Stimulus& s, TNeuron& neuron, std::int32_t n, std::int32_t count);

// The schedule with its generators, one of each per input, and the random
// numbers that all random-interval generators draw from. The rows and the
// generators change only through the functions here, so InputSpikes keeps
// what it derives from them (which inputs are random, the steps at which a
// row changes its input, each periodic input's next firing, the next step at
// which a random input does something) and redoes that work only when one of
// them changes.
class Stimulus {
 public:
  // The source of the random-interval generators' numbers (FixSeed it for
  // reproducible runs); nothing is derived from it.
  RandomGenerator Random;

  // Row k is input k's schedule.
  const TFreqTab& FreqTab() const { return freqTab_; }
  // Generator k serves input k.
  const std::vector<TExtGen>& ExtGens() const { return extGens_; }
  const std::vector<TRandGen>& RandGens() const { return randGens_; }

  // Replaces the whole schedule, or row k (k < FreqTab().size()). The
  // generators keep their programming and state; the rows count from the
  // next InputSpikes (ApplyInitialSchedule reprograms from them).
  void SetFreqTab(TFreqTab tab);
  void SetRow(std::size_t k, TFreqRow row);
  // Programs generator k (k < ExtGens().size()) as the free functions of the
  // same name do; SetRandGen draws its reseed from Random.
  void SetExtGen(std::size_t k, std::int32_t frequency, std::int32_t phase);
  void SetRandGen(std::size_t k, std::int32_t low, std::int32_t high);

 private:
  friend void BuildDefaultSchedule(Stimulus& s, const TNeuron& neuron);
  friend void ApplyInitialSchedule(Stimulus& s);
  friend void InputSpikes(Stimulus& s, TNeuron& neuron, std::int32_t n);
  friend std::int32_t QuietSteps(const Stimulus& s, std::int32_t n, std::int32_t limit);
  friend void PassQuietSteps(Stimulus& s, TNeuron& neuron, std::int32_t n, std::int32_t count);
  friend bool FrequencyChangesAt(const Stimulus& s, std::int32_t n);  // schedule_changes.h
  friend std::vector<FrequencyChange> FrequencyChangesListAt(const Stimulus& s, std::int32_t n);
  friend class CellBatch;  // steps the same generators elsewhere and hands them back

  // A periodic input's reprogramming at Step: the first entry of its row
  // with that Step.
  struct Change {
    std::int32_t step;
    std::uint32_t input;
    std::int32_t freq;
  };

  void Derive();
  void Resync(std::int32_t n);
  void Follow(std::size_t k, std::int32_t n);
  void FindNextFiring(std::int32_t from);
  void Watch(std::size_t k, std::int32_t m);
  void FindNextRandomEvent(std::int32_t from);
  [[gnu::noinline]] void ApplyChanges(std::int32_t n);
  [[gnu::noinline]] void FullStep(TNeuron& neuron, std::int32_t n);
  // Step n made: the next one is expected.
  void Passed(std::int32_t n);
  // quietLeft_ from the events as they stand after a step.
  void FindQuietSteps();
  // A run of the cell's flags and how it is written: as two overlapping
  // words of `word` bytes (8, 4, 2 or 1), not at all (0) or byte by byte
  // (kLong, more than 16 flags). Chosen once for a cell's shape, so that a
  // step writes its flags without working out how.
  struct FlagRun {
    static constexpr std::uint8_t kLong = 255;
    std::size_t count = 0;
    std::uint8_t word = 0;
  };
  static FlagRun MakeFlagRun(std::size_t count);
  [[gnu::noinline]] void MakeFlagRuns(std::int32_t ne);
  template <bool kClear>
  static void WriteFlagRun(std::uint8_t* to, const std::uint8_t* from, FlagRun run);
  // The cell's flags InEx[1..] and InInh[1..]: the inputs' `flags`, or 0.
  template <bool kClear>
  void WriteCellFlags(TNeuron& neuron, const std::uint8_t* flags);
  // WriteCellFlags<true> out of line, for the steps that do not inline it.
  [[gnu::noinline]] void ClearCellFlags(TNeuron& neuron);

  TFreqTab freqTab_;
  std::vector<TExtGen> extGens_;
  std::vector<TRandGen> randGens_;

  // Derived from the rows (Derive, whenever they change):
  std::vector<Change> changes_;             // by step, then input
  std::vector<std::uint32_t> periodic_;     // inputs whose entry 0 is "ext", in order
  std::vector<std::uint32_t> random_;       // the others, in order
  std::size_t inputs_ = 0;  // rows
  // The runs of flags InEx[1..] and InInh[1..] for a cell of runsNe_
  // excitatory inputs (-1: none made yet).
  FlagRun exRun_, inhRun_;
  std::int32_t runsNe_ = -1;
  // runsNe_ where the runs are the default cell's (13 and 3 flags, written
  // by words of 8 and of 2 bytes at places known in advance), else -1: a
  // quiet step compares the cell's NE with it alone.
  static constexpr std::size_t kDefaultExFlags = 13, kDefaultInhFlags = 3;
  std::int32_t defaultRunsNe_ = -1;

  // Derived from the generators at the step expected next; valid
  // while !resync_ (Resync rebuilds it for any step). Lanes are padded to
  // whole blocks of kBlock inputs so that the flags are made a block at a time.
  static constexpr std::size_t kBlock = 16;
  std::vector<std::int32_t> nextFiring_;  // per input: the next step its periodic generator fires
  std::vector<std::uint32_t> follows_;    // per input: 1 while nextFiring_ means something, else 0
  std::vector<std::int32_t> nextRandom_;  // per input: the next step its random generator does something
  std::vector<std::uint32_t> watched_;    // per input: 1 while nextRandom_ means something, else 0
  std::vector<std::uint8_t> flags_;       // per input: this step's flag
  std::size_t nextChange_ = 0;            // first entry of changes_ with step >= expected_
  // The first step from expected_ on at which a periodic input fires; a step
  // never reached before the next Resync if none is followed.
  std::int32_t nextFiringOfAny_ = 0;
  // The first step from expected_ on at which a random input's consultation
  // does something (starts it, fires it or draws its next interval); a step
  // never reached before the next Resync if none does.
  std::int32_t nextRandomEvent_ = 0;
  std::int32_t expected_ = 0;
  // Steps from expected_ on before the next step with a spike, a draw or a
  // change, never beyond the last step number; valid while !resync_.
  std::uint32_t quietLeft_ = 0;
  bool resync_ = true;
};

}  // namespace vandrel
