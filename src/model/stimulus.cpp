#include "model/stimulus.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "model/periodic_firing.h"
#include "platform/assertion.h"

namespace vandrel {

namespace {

std::uint16_t RandomInterval(std::int32_t frequency) {
  const std::int64_t f = std::llabs(static_cast<std::int64_t>(frequency));
  if (f == 0) return 0;
  return static_cast<std::uint16_t>(std::max<std::int64_t>(2000 / f, 2));
}

// The inputs of a block of InputSpikes' flags and of the marks of the inputs
// that act in a step.
constexpr std::size_t kBlockInputs = 16;

// Eight 0/1 bytes to eight bits, byte i to bit i.
std::uint32_t BitsOfBytes(const std::uint8_t* bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    // With one product: byte i times byte j of kGather lands on bit
    // 8i + 7j + 7, so for i + j = 7 on bit 56 + i, and no two partial
    // products share a bit, so nothing carries.
    constexpr std::uint64_t kGather = 0x0102040810204080;
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return static_cast<std::uint32_t>((word * kGather) >> 56);
  } else {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i) bits |= static_cast<std::uint32_t>(bytes[i]) << i;
    return bits;
  }
}

// The marks of one block of kBlockInputs inputs at step n, 1 where an input
// is watched (watched holds 0 or 1) and its next step is n, stored at
// `marks`; returns them as bits, input i of the block at bit i.
std::uint32_t MarksInBlock(const std::int32_t* next, const std::uint32_t* watched, std::int32_t n,
                           std::uint8_t* marks) {
  // A loop the compiler turns into vector compares, into a block of its own
  // so that no store can alias the inputs.
  std::uint8_t block[kBlockInputs];
  for (std::size_t i = 0; i < kBlockInputs; ++i)
    block[i] = static_cast<std::uint8_t>((next[i] == n) & watched[i]);
  std::memcpy(marks, block, kBlockInputs);
  return BitsOfBytes(block) | BitsOfBytes(block + 8) << 8;
}

// The steps from `from` to the earliest next step of the watched lanes
// (padded to whole blocks), counted with 32-bit wrapping; 2^32 - 1 if none
// is watched.
std::uint32_t StepsToNearest(const std::vector<std::int32_t>& next, const std::vector<std::uint32_t>& watched,
                             std::int32_t from) {
  // Four lanes at a time, without a branch: a lane not watched counts
  // 2^32 - 1 steps (none), its watched - 1 all ones.
  using Four = std::uint32_t __attribute__((vector_size(16)));
  static_assert(kBlockInputs % 4 == 0);
  const auto start = static_cast<std::uint32_t>(from);
  const Four starts = {start, start, start, start};
  Four nearest4 = ~Four{};
  const auto lanes = [&](std::size_t count) {
    for (std::size_t k = 0; k < count; k += 4) {
      Four steps, marks;
      std::memcpy(&steps, next.data() + k, sizeof steps);
      std::memcpy(&marks, watched.data() + k, sizeof marks);
      steps = (steps - starts) | (marks - 1u);
      nearest4 = steps < nearest4 ? steps : nearest4;
    }
  };
  // One block (the default cell's 16 inputs) as a loop of known length.
  if (next.size() == kBlockInputs)
    lanes(kBlockInputs);
  else
    lanes(next.size());
  return std::min(std::min(nearest4[0], nearest4[1]), std::min(nearest4[2], nearest4[3]));
}

}  // namespace

void SetExtGen(TExtGen& g, std::int32_t frequency, std::int32_t phase) {
  g.Freq = frequency;
  g.Phase = phase;
  g.Interval = frequency != 0 ? 2000 / frequency : 0;
  g.Anchor = Wrap32(static_cast<std::int64_t>(g.Interval) * phase) / 100;
}

bool ExtGenFires(const TExtGen& g, std::int32_t n) {
  if (g.Interval == 0) return false;
  const std::int32_t d = Wrap32(static_cast<std::int64_t>(n) - g.Anchor);
  // Only whether the remainder is 0 matters, so sizes suffice; unsigned
  // 32-bit division is also the cheapest one and has no overflow case.
  return Size(d) % Size(g.Interval) == 0;
}

void SetRandGen(TRandGen& g, std::int32_t low, std::int32_t high, RandomGenerator& random) {
  const std::uint16_t a = RandomInterval(high);
  const std::uint16_t b = RandomInterval(low);
  if (a == 0 || b == 0) {
    g.MinInterval = g.MaxInterval = 0;
  } else {
    g.MinInterval = std::min(a, b);
    g.MaxInterval = std::max(a, b);
  }
  random.Reseed();
  g.NextInterval = 0;
  g.LastSpike = 0;
  g.Started = 0;
}

bool RandGenFires(TRandGen& g, std::int32_t n, RandomGenerator& random) {
  if (g.MaxInterval == 0) return false;
  if (!g.Started) {
    g.Started = 1;
    g.LastSpike = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n));
    g.NextInterval = 0;
  }
  const auto d = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n) - g.LastSpike);
  if (d == g.NextInterval) return true;
  if (d == static_cast<std::uint16_t>(g.NextInterval + 1)) {
    g.LastSpike = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n) - 1u);
    g.NextInterval = static_cast<std::uint16_t>(
        g.MinInterval + random.Draw(static_cast<std::uint32_t>(g.MaxInterval - g.MinInterval)));
  }
  return false;
}

void BuildDefaultSchedule(Stimulus& s, const TNeuron& neuron) {
  const std::size_t inputs = static_cast<std::size_t>(neuron.NE + neuron.NI);
  static constexpr std::int32_t kFreq[16] = {22, 22, 15, 15, 20, 20, 25, 25,
                                             25, 15, 15, 15, 15, 8,  8,  22};
  TFreqTab tab(inputs, TFreqRow{TFreqItem{0, 0, 0}});
  for (std::size_t k = 0; k < inputs && k < 16; ++k) tab[k][0].Freq = kFreq[k];
  for (std::size_t k = 6; k <= 8 && k < inputs; ++k) {
    tab[k].push_back({0, 800, 100});
    tab[k].push_back({0, 1600, 25});
  }
  s.SetFreqTab(std::move(tab));
  s.extGens_.assign(inputs, TExtGen{});
  s.randGens_.assign(inputs, TRandGen{});
  for (std::size_t k = 0; k < inputs; ++k) {
    SetExtGen(s.extGens_[k], 0, 0);
    SetRandGen(s.randGens_[k], 10, 200, s.Random);
  }
  s.resync_ = true;
}

void ApplyInitialSchedule(Stimulus& s) {
  VANDREL_ASSERT(s.extGens_.size() == s.freqTab_.size() && s.randGens_.size() == s.freqTab_.size());
  for (std::size_t k = 0; k < s.freqTab_.size(); ++k) {
    const TFreqItem& e = s.freqTab_[k][0];
    if (e.Mode == 0)
      SetExtGen(s.extGens_[k], e.Freq, 0);
    else
      SetRandGen(s.randGens_[k], e.Step, e.Freq, s.Random);
  }
  s.resync_ = true;
}

void Stimulus::SetFreqTab(TFreqTab tab) {
  freqTab_ = std::move(tab);
  Derive();
}

void Stimulus::SetRow(std::size_t k, TFreqRow row) {
  VANDREL_ASSERT(k < freqTab_.size());
  freqTab_[k] = std::move(row);
  Derive();
}

void Stimulus::SetExtGen(std::size_t k, std::int32_t frequency, std::int32_t phase) {
  VANDREL_ASSERT(k < extGens_.size());
  vandrel::SetExtGen(extGens_[k], frequency, phase);
  resync_ = true;
}

void Stimulus::SetRandGen(std::size_t k, std::int32_t low, std::int32_t high) {
  VANDREL_ASSERT(k < randGens_.size());
  vandrel::SetRandGen(randGens_[k], low, high, Random);
  resync_ = true;
}

// Rebuilds what the rows tell: which inputs are periodic, and at which steps
// a periodic input is reprogrammed. Done whenever the rows change, so that
// it is always current (and a run's steps allocate nothing).
void Stimulus::Derive() {
  const std::size_t inputs = freqTab_.size();
  periodic_.clear();
  random_.clear();
  changes_.clear();
  for (std::size_t k = 0; k < inputs; ++k) {
    const TFreqRow& row = freqTab_[k];
    VANDREL_ASSERT(!row.empty());
    const auto input = static_cast<std::uint32_t>(k);
    if (row[0].Mode != 0) {
      random_.push_back(input);
      continue;
    }
    periodic_.push_back(input);
    // A row of one entry is programmed by ApplyInitialSchedule alone; in a
    // longer one every entry is a change at its Step (entry 0 too),
    // whatever its mode.
    if (row.size() > 1)
      for (const TFreqItem& e : row) changes_.push_back({e.Step, input, e.Freq});
  }
  // Of the entries of one row with the same Step, the first applies: the
  // stable sort keeps them in row order and unique keeps the first.
  std::stable_sort(changes_.begin(), changes_.end(), [](const Change& a, const Change& b) {
    return a.step != b.step ? a.step < b.step : a.input < b.input;
  });
  changes_.erase(std::unique(changes_.begin(), changes_.end(),
                             [](const Change& a, const Change& b) { return a.step == b.step && a.input == b.input; }),
                 changes_.end());
  const std::size_t lanes = (inputs + kBlock - 1) / kBlock * kBlock;
  nextFiring_.assign(lanes, 0);
  follows_.assign(lanes, 0u);
  nextRandom_.assign(lanes, 0);
  watched_.assign(lanes, 0u);
  flags_.assign(lanes, 0);
  inputs_ = inputs;
  runsNe_ = defaultRunsNe_ = -1;
  resync_ = true;
}

// Input k's periodic generator as seen from step n: its next firing from n on.
void Stimulus::Follow(std::size_t k, std::int32_t n) {
  const TExtGen& g = extGens_[k];
  follows_[k] = g.Interval != 0 ? 1u : 0u;
  nextFiring_[k] = g.Interval != 0 ? FirstFiringFrom(g, n) : 0;
}

// The earliest next firing of the followed inputs from `from` on.
void Stimulus::FindNextFiring(std::int32_t from) {
  nextFiringOfAny_ =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(from) + StepsToNearest(nextFiring_, follows_, from));
}

namespace {

// The steps from m on until RandGenFires(g, ·) next does something, as
// consulted at every step: starts the generator, fires it (d reaches
// NextInterval) or draws its next interval (d one past it), d counting the
// steps since LastSpike modulo 65536. At most 65535 for a generator that
// fires (MaxInterval != 0).
std::uint32_t StepsToRandomEvent(const TRandGen& g, std::int32_t m) {
  VANDREL_ASSERT(g.MaxInterval != 0);
  if (!g.Started) return 0;
  const auto d = static_cast<std::uint16_t>(static_cast<std::uint32_t>(m) - g.LastSpike);
  if (d == static_cast<std::uint16_t>(g.NextInterval + 1)) return 0;
  return static_cast<std::uint16_t>(g.NextInterval - d);
}

}  // namespace

// Input k's random generator as seen from step m: the next step from m on
// at which its consultation does something.
void Stimulus::Watch(std::size_t k, std::int32_t m) {
  nextRandom_[k] =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(m) + StepsToRandomEvent(randGens_[k], m));
}

void Stimulus::FindNextRandomEvent(std::int32_t from) {
  nextRandomEvent_ =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(from) + StepsToNearest(nextRandom_, watched_, from));
}

// Everything derived, rebuilt for a run that goes on from step n.
void Stimulus::Resync(std::int32_t n) {
  VANDREL_ASSERT(extGens_.size() == inputs_ && randGens_.size() == inputs_);
  // A periodic input clears its random generator's Started at every step;
  // nothing but a random input's consultation sets it, so once after each
  // change of the rows or the generators is the same.
  for (std::uint32_t k : periodic_) randGens_[k].Started = 0;
  std::fill(follows_.begin(), follows_.end(), 0u);
  for (std::uint32_t k : periodic_) Follow(k, n);
  // A random generator of MaxInterval 0 never does anything (RandGenFires
  // returns at once), so its consultations are left out.
  std::fill(watched_.begin(), watched_.end(), 0u);
  for (std::uint32_t k : random_) {
    if (randGens_[k].MaxInterval == 0) continue;
    watched_[k] = 1;
    Watch(k, n);
  }
  nextChange_ = static_cast<std::size_t>(
      std::lower_bound(changes_.begin(), changes_.end(), n, [](const Change& c, std::int32_t step) { return c.step < step; }) -
      changes_.begin());
  FindNextFiring(n);
  FindNextRandomEvent(n);
  resync_ = false;
}

// The reprogramming due at step n, out of the step's own code: most steps
// have none.
void Stimulus::ApplyChanges(std::int32_t n) {
  while (nextChange_ < changes_.size() && changes_[nextChange_].step == n) {
    const Change& c = changes_[nextChange_++];
    vandrel::SetExtGen(extGens_[c.input], c.freq, n);
    Follow(c.input, n);
  }
  FindNextFiring(n);
}

void Stimulus::Passed(std::int32_t n) {
  // The last step number has no successor: the next call starts over.
  resync_ = n == std::numeric_limits<std::int32_t>::max();
  expected_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
}

void Stimulus::FindQuietSteps() {
  if (resync_) {
    quietLeft_ = 0;
    return;
  }
  // Steps to each next event from expected_, counted with 32-bit wrapping
  // as the events are kept; the last step number is no quiet step (Passed
  // starts over after it).
  const auto from = static_cast<std::uint32_t>(expected_);
  std::uint32_t quiet = std::min(static_cast<std::uint32_t>(nextFiringOfAny_) - from,
                                 static_cast<std::uint32_t>(nextRandomEvent_) - from);
  if (nextChange_ < changes_.size())
    quiet = std::min(quiet, static_cast<std::uint32_t>(changes_[nextChange_].step) - from);
  quietLeft_ = std::min(quiet, static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) - from);
}

Stimulus::FlagRun Stimulus::MakeFlagRun(std::size_t count) {
  FlagRun run;
  run.count = count;
  // The widest word that two overlapping ones of cover the run.
  for (const std::uint8_t word : {8, 4, 2, 1})
    if (count >= word && count <= 2u * word) {
      run.word = word;
      return run;
    }
  run.word = count == 0 ? 0 : FlagRun::kLong;
  return run;
}

void Stimulus::MakeFlagRuns(std::int32_t ne) {
  const std::size_t inputs = inputs_, e = static_cast<std::size_t>(ne);
  exRun_ = MakeFlagRun(std::min(e, inputs));
  inhRun_ = MakeFlagRun(inputs > e ? inputs - e : 0);
  runsNe_ = ne;
  defaultRunsNe_ = exRun_.count == kDefaultExFlags && inhRun_.count == kDefaultInhFlags ? ne : -1;
}

void Stimulus::ClearCellFlags(TNeuron& neuron) { WriteCellFlags<true>(neuron, nullptr); }

namespace {

// Two overlapping words of `to`, from `from` or 0, covering `count` bytes.
template <bool kClear, class Word>
[[gnu::always_inline]] inline void WriteOverlapping(std::uint8_t* to, const std::uint8_t* from,
                                                    std::size_t count) {
  Word word = 0, last = 0;
  if constexpr (!kClear) {
    std::memcpy(&word, from, sizeof word);
    std::memcpy(&last, from + count - sizeof word, sizeof word);
  }
  std::memcpy(to, &word, sizeof word);
  std::memcpy(to + count - sizeof word, &last, sizeof word);
}

// The runs of words other than 8 and 2 bytes, out of line: the default
// cell's runs (13 and 3 flags) take those two.
template <bool kClear>
[[gnu::noinline]] void WriteOtherRun(std::uint8_t* to, const std::uint8_t* from, std::size_t count,
                                     std::uint8_t word) {
  switch (word) {
    case 4: return WriteOverlapping<kClear, std::uint32_t>(to, from, count);
    case 1: to[0] = kClear ? 0 : from[0]; return;
    case 0: return;
    default:
      if (kClear)
        std::memset(to, 0, count);
      else
        std::memcpy(to, from, count);
  }
}

}  // namespace

template <bool kClear>
[[gnu::always_inline]] inline void Stimulus::WriteFlagRun(std::uint8_t* to, const std::uint8_t* from, FlagRun run) {
  if (run.word == 8) return WriteOverlapping<kClear, std::uint64_t>(to, from, run.count);
  if (run.word == 2) return WriteOverlapping<kClear, std::uint16_t>(to, from, run.count);
  WriteOtherRun<kClear>(to, from, run.count, run.word);
}

template <bool kClear>
[[gnu::always_inline]] inline void Stimulus::WriteCellFlags(TNeuron& neuron, const std::uint8_t* flags) {
  VANDREL_ASSERT(neuron.InEx.size() == static_cast<std::size_t>(neuron.NE) + 1 &&
                 neuron.InInh.size() + static_cast<std::size_t>(neuron.NE) >= inputs_ + 1);
  if (neuron.NE != runsNe_) [[unlikely]] MakeFlagRuns(neuron.NE);
  WriteFlagRun<kClear>(neuron.InEx.data() + 1, flags, exRun_);
  WriteFlagRun<kClear>(neuron.InInh.data() + 1, kClear ? nullptr : flags + exRun_.count, inhRun_);
}

void Stimulus::FullStep(TNeuron& neuron, std::int32_t n) {
  if (resync_ || n != expected_) Resync(n);
  if (nextChange_ < changes_.size() && changes_[nextChange_].step == n) ApplyChanges(n);
  Passed(n);
  // After a resync or a change, a step before the earliest firing and the
  // next random event still fires nothing.
  if (n != nextFiringOfAny_ && n != nextRandomEvent_) {
    FindQuietSteps();
    return WriteCellFlags<true>(neuron, nullptr);
  }

  // The tables through plain pointers of this function's own: a byte stored
  // into the flags could alias anything, and would make the compiler reload
  // every vector's pointer at every input.
  const std::size_t inputs = inputs_;
  std::uint8_t* const flags = flags_.data();
  static_assert(kBlock == kBlockInputs);
  if (n == nextFiringOfAny_) {
    std::int32_t* const next = nextFiring_.data();
    const std::uint32_t* const follows = follows_.data();
    const TExtGen* const ext = extGens_.data();
    // Every flag from the periodic generators (those of the other inputs 0).
    for (std::size_t b = 0; b < inputs; b += kBlock) {
      // One bit per fired input: clearing the lowest leaves the others.
      for (std::uint32_t bits = MarksInBlock(next + b, follows + b, n, flags + b); bits != 0; bits &= bits - 1) {
        const std::size_t k = b + static_cast<std::size_t>(std::countr_zero(bits));
        next[k] = NextFiringAfter(ext[k], n);
      }
    }
    FindNextFiring(expected_);
  } else if (flags_.size() == kBlock) {
    std::memset(flags, 0, kBlock);  // one store for the default cell's inputs
  } else {
    std::memset(flags, 0, flags_.size());
  }
  if (n == nextRandomEvent_) {
    // The random inputs whose consultation does something now, in input
    // order: they draw from one source of numbers. The others' would return
    // no spike and change nothing, so they are not consulted.
    std::int32_t* const next = nextRandom_.data();
    const std::uint32_t* const watched = watched_.data();
    TRandGen* const rand = randGens_.data();
    for (std::size_t b = 0; b < inputs; b += kBlock) {
      std::uint8_t acting[kBlock];
      for (std::uint32_t bits = MarksInBlock(next + b, watched + b, n, acting); bits != 0; bits &= bits - 1) {
        const std::size_t k = b + static_cast<std::size_t>(std::countr_zero(bits));
        flags[k] = RandGenFires(rand[k], n, Random) ? 1 : 0;
        Watch(k, expected_);
      }
    }
    FindNextRandomEvent(expected_);
  }
  FindQuietSteps();
  WriteCellFlags<false>(neuron, flags);
}

void InputSpikes(Stimulus& s, TNeuron& neuron, std::int32_t n) {
  // Most steps follow the step before and come before the next spike, draw
  // or change: every flag is 0. They are made here, with the few registers
  // that takes; the others out of line.
  if (n == s.expected_ && s.quietLeft_ != 0 && !s.resync_) {
    s.expected_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
    --s.quietLeft_;
    // The default cell's runs without a call (which would make this path
    // save and restore registers); the others out of line.
    if (neuron.NE != s.defaultRunsNe_) return s.ClearCellFlags(neuron);
    VANDREL_ASSERT(neuron.InEx.size() == static_cast<std::size_t>(neuron.NE) + 1 &&
                   neuron.InInh.size() + static_cast<std::size_t>(neuron.NE) >= s.inputs_ + 1 &&
                   s.exRun_.count == Stimulus::kDefaultExFlags && s.inhRun_.count == Stimulus::kDefaultInhFlags);
    WriteOverlapping<true, std::uint64_t>(neuron.InEx.data() + 1, nullptr, Stimulus::kDefaultExFlags);
    WriteOverlapping<true, std::uint16_t>(neuron.InInh.data() + 1, nullptr, Stimulus::kDefaultInhFlags);
    return;
  }
  s.FullStep(neuron, n);
}

std::int32_t QuietSteps(const Stimulus& s, std::int32_t n, std::int32_t limit) {
  if (s.resync_ || n != s.expected_ || limit <= 0) return 0;
  return static_cast<std::int32_t>(std::min(s.quietLeft_, static_cast<std::uint32_t>(limit)));
}

void PassQuietSteps(Stimulus& s, TNeuron& neuron, std::int32_t n, std::int32_t count) {
  VANDREL_ASSERT(count >= 1 && QuietSteps(s, n, count) == count);
  s.expected_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + static_cast<std::uint32_t>(count));
  s.quietLeft_ -= static_cast<std::uint32_t>(count);
  s.ClearCellFlags(neuron);
}

}  // namespace vandrel
