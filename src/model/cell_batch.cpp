#include "model/cell_batch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/cell_batch_block.h"
#include "model/periodic_firing.h"
#include "platform/assertion.h"

namespace vandrel {

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
constexpr int kInputs = BatchBlock<kBatchLanes>::kInputs;

}  // namespace

// Steps of a cell's stimulus made at once: see BatchCell::Consult.
constexpr std::int32_t kStretch = 128;

// A cell's stimulus as events: instead of consulting every generator at
// every step, each input keeps the next step at which something happens to
// it (a spike, or a random input's draw the step after its spike). The
// generators' records and the random numbers change exactly as InputSpikes
// changes them, at the same steps and in the same input order.
struct BatchCell {
  // The cell as added, until the batch gives it a lane.
  std::unique_ptr<TNeuron> pending;
  bool narrow = false;  // in a block of kNarrowLanes
  std::size_t block = 0, lane = 0;
  std::int32_t next = 0;     // the next step to simulate
  bool ran = false;          // a step was simulated
  bool observed = false;
  RandomGenerator random;
  TExtGen ext[kInputs];
  TRandGen rnd[kInputs];
  std::uint32_t randomInputs = 0;  // bit k: input k is random, else periodic
  // A periodic input's reprogramming (the stimulus's own list).
  struct Change {
    std::int32_t step;
    std::uint32_t input;
    std::int32_t freq;
  };
  std::vector<Change> changes;  // by step, then input
  std::size_t nextChange = 0;
  std::int64_t event[kInputs] = {};  // the input's next event step, kNever for none
  bool drawNext[kInputs] = {};       // a random input's next event is its draw
  // Consult's draws waiting in the stretch: bit k of drawing[t] for input
  // k's draw at the stretch's step t, bit t of drawSteps for any. All 0
  // between stretches.
  std::uint16_t drawing[kStretch] = {};
  std::uint64_t drawSteps[kStretch / 64] = {};
  std::vector<std::uint16_t> spikeTimes;
  std::vector<std::int32_t> firings;  // of the last run
  std::int32_t spikeClock = 0;
  std::uint16_t lastIsi = 0, prevIsi = 0;

  void Start(std::int32_t n);
  void Consult(std::int64_t from, std::int32_t length, LaneBits (*spiking)[kInputs], std::uint32_t* inputs,
               LaneBits bit);
  void FollowPeriodic(int k, std::int32_t n) {
    event[k] = ext[k].Interval != 0 ? static_cast<std::int64_t>(n) + StepsToFiring(ext[k], n) : kNever;
  }
};

// The first consultation of the generators from step n on, as InputSpikes
// makes it: a random generator in its start state anchors its count at n;
// one already counting fires when its step difference (modulo 2^16) reaches
// its interval, or draws if it has just passed it.
void BatchCell::Start(std::int32_t n) {
  for (int k = 0; k < kInputs; ++k) {
    drawNext[k] = false;
    if (!((randomInputs >> k) & 1u)) {
      rnd[k].Started = 0;
      FollowPeriodic(k, n);
      continue;
    }
    TRandGen& g = rnd[k];
    if (g.MaxInterval == 0) {
      event[k] = kNever;
      continue;
    }
    if (!g.Started) {
      g.Started = 1;
      g.LastSpike = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n));
      g.NextInterval = 0;
    }
    const auto d = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n) - g.LastSpike);
    if (d != g.NextInterval && d == static_cast<std::uint16_t>(g.NextInterval + 1)) {
      drawNext[k] = true;
      event[k] = n;
    } else {
      event[k] = static_cast<std::int64_t>(n) + static_cast<std::uint16_t>(g.NextInterval - d);
    }
  }
  nextChange = static_cast<std::size_t>(
      std::lower_bound(changes.begin(), changes.end(), n,
                       [](const Change& c, std::int32_t step) { return c.step < step; }) -
      changes.begin());
}

// The flags of the `length` (at most kStretch) steps from `from` on, the
// cell's next steps: bit `bit` of spiking[n - from][k] for input k at step
// n, and bit k of inputs[n - from]. The inputs are taken one after the other, not step by step: a
// periodic input depends on nothing but its schedule (its changes are
// applied at their steps, between its spikes), and the random inputs only
// on the order of their draws, which are made step by step and at one step
// input by input, as InputSpikes makes them.
void BatchCell::Consult(std::int64_t from, std::int32_t length, LaneBits (*spiking)[kInputs], std::uint32_t* inputs,
                        LaneBits bit) {
  const std::int64_t end = from + length;
  const auto flag = [&](std::int64_t n, int k) {
    spiking[n - from][k] |= bit;
    inputs[n - from] |= 1u << k;
  };
  const std::uint32_t periodic = ~randomInputs & ((1u << kInputs) - 1);
  for (;;) {
    const std::int64_t change = nextChange < changes.size() ? changes[nextChange].step : kNever;
    const std::int64_t stop = std::min(end, change);
    for (std::uint32_t inputs = periodic; inputs != 0; inputs &= inputs - 1) {
      const int k = std::countr_zero(inputs);
      while (event[k] < stop) {
        const auto n = static_cast<std::int32_t>(event[k]);
        flag(n, k);
        const std::uint32_t ahead = static_cast<std::uint32_t>(NextFiringAfter(ext[k], n)) - static_cast<std::uint32_t>(n);
        event[k] = static_cast<std::int64_t>(n) + ahead;
      }
    }
    if (change >= end) break;
    const auto n = static_cast<std::int32_t>(change);
    while (nextChange < changes.size() && changes[nextChange].step == n) {
      const Change& c = changes[nextChange++];
      SetExtGen(ext[c.input], c.freq, n);
      FollowPeriodic(static_cast<int>(c.input), n);
    }
  }
  // A random input spikes at its event and draws the step after.
  const auto spikeThenWait = [&](int k) {
    if (!drawNext[k]) {
      if (event[k] >= end) return;
      flag(event[k], k);
      drawNext[k] = true;
      event[k] += 1;
    }
    if (event[k] >= end) return;
    const auto t = static_cast<std::size_t>(event[k] - from);
    drawing[t] = static_cast<std::uint16_t>(drawing[t] | (1u << k));
    drawSteps[t / 64] |= std::uint64_t{1} << (t % 64);
  };
  for (std::uint32_t inputs = randomInputs; inputs != 0; inputs &= inputs - 1) spikeThenWait(std::countr_zero(inputs));
  // A draw's next spike lies at least 2 steps on (SetRandGen keeps every
  // interval at 2 or more), its draw later still: the steps are taken in
  // order.
  for (std::size_t word = 0; word < kStretch / 64; ++word)
    while (drawSteps[word] != 0) {
      const std::size_t t = word * 64 + static_cast<std::size_t>(std::countr_zero(drawSteps[word]));
      drawSteps[word] &= drawSteps[word] - 1;
      const auto n = static_cast<std::int32_t>(from + static_cast<std::int64_t>(t));
      for (unsigned inputs = drawing[t]; inputs != 0; inputs &= inputs - 1) {
        const int k = std::countr_zero(inputs);
        TRandGen& g = rnd[k];
        g.LastSpike = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n) - 1u);
        g.NextInterval = static_cast<std::uint16_t>(
            g.MinInterval + random.Draw(static_cast<std::uint32_t>(g.MaxInterval - g.MinInterval)));
        VANDREL_ASSERT(g.NextInterval >= 2);
        drawNext[k] = false;
        event[k] = static_cast<std::int64_t>(n) - 1 + g.NextInterval;
        spikeThenWait(k);
      }
      drawing[t] = 0;
    }
}

CellBatch::CellBatch() : CellBatch(BatchKernels().front()) {}
CellBatch::CellBatch(BatchKernel kernel) : kernel_(kernel) { VANDREL_ASSERT(kernel.Step != nullptr); }
CellBatch::~CellBatch() = default;

bool CellBatch::Fits(const TNeuron& n, const Stimulus& s) {
  using Block = BatchBlock<kBatchLanes>;
  const std::size_t inputs = static_cast<std::size_t>(kInputs);
  return n.NE == Block::kEx && n.NI == Block::kInh && n.NPos == Block::kPositions && n.MemVol.size() == inputs + 1 &&
         n.SpinePot.size() == inputs + 1 && n.InEx.size() == Block::kEx + 1 && n.InInh.size() == Block::kInh + 1 &&
         n.ExTab.size() == Block::kEx + 1 && n.MexTab.size() == Block::kEx + 1 && n.InhTab.size() == Block::kInh + 1 &&
         n.InhRun.size() == Block::kInh + 1 && n.InhSleep.size() == Block::kInh + 1 &&
         n.CaFlag.size() == Block::kEx + 1 && s.FreqTab().size() == inputs && s.ExtGens().size() == inputs &&
         s.RandGens().size() == inputs;
}

namespace {

// Lane l of block b takes the cell n.
template <std::size_t W>
void LoadLane(BatchBlock<W>& b, std::size_t l, const TNeuron& n) {
  using Block = BatchBlock<W>;
  for (int s = 0; s < kKernelLength; ++s) {
    float* slot = &b.lines[b.now + s][0][0];
    for (int i = 1; i <= Block::kEx; ++i) {
      slot[(i - 1) * W + l] = n.ExTab[static_cast<std::size_t>(i)][s];
      slot[(Block::kMex + i - 1) * W + l] = n.MexTab[static_cast<std::size_t>(i)][s];
    }
    for (int j = 1; j <= Block::kInh; ++j)
      slot[(Block::kInhLine + j - 1) * W + l] = n.InhTab[static_cast<std::size_t>(j)][s];
  }
  b.rest[l] = n.ReP;
  b.restSingle[l] = static_cast<float>(n.ReP);
  b.treshold[l] = n.Treshold;
  b.kep[l] = n.KEP;
  b.caMT[l] = n.CaMT;
  b.clog[l] = n.Clog;
  b.cRefrak[l] = n.CRefrak;
  b.refrakStart[l] = static_cast<std::uint8_t>(n.CRefrak);
  b.sleepC[l] = n.SleepC;
  bool negativeZero = false;
  for (int s = 0; s < kKernelLength; ++s)
    for (int line = 0; line < Block::kLines; ++line) {
      const float v = b.lines[b.now + s][line][l];
      negativeZero |= v == 0.0f && std::signbit(v);
    }
  const KernelRow* courses[3] = {&n.ExKernel, &n.MexKernel, &n.InhKernel};
  for (int c = 0; c < 3; ++c)
    for (int s = 0; s < kKernelLength; ++s)
      if (negativeZero || (*courses[c])[static_cast<std::size_t>(s)] != 0.0f) {
        b.courseFirst[c] = std::min(b.courseFirst[c], s);
        b.courseEnd[c] = std::max(b.courseEnd[c], s + 1);
      }
  for (int s = 0; s < kKernelLength; ++s) {
    b.exKernel[s][l] = n.ExKernel[static_cast<std::size_t>(s)];
    b.mexKernel[s][l] = n.MexKernel[static_cast<std::size_t>(s)];
    b.inhKernel[s][l] = n.InhKernel[static_cast<std::size_t>(s)];
  }
  for (int i = 1; i <= Block::kEx; ++i) b.somaWeight[i - 1][l] = SomaWeight(n, i);
  for (int p = 1; p <= Block::kPositions; ++p)
    for (int a = 1; a <= kInputs; ++a)
      b.weight[l][p - 1][a - 1] = b.weightByInput[l][a - 1][p - 1] = DendriteWeight(n, a, p);
  for (int i = 1; i <= Block::kEx; ++i) {
    b.memVol[i - 1][l] = n.MemVol[static_cast<std::size_t>(i)];
    b.Unsettle(i - 1, LaneBits{1} << l);
    b.settledAt[i - 1][l] = 0;
    b.joinedCaFlag[i - 1][l] = n.CaFlag[static_cast<std::size_t>(i)];
  }
  for (int p = 1; p <= Block::kPositions; ++p) b.joinedSpinePot[p - 1][l] = n.SpinePot[static_cast<std::size_t>(p)];
  for (int a = 0; a < kInputs; ++a) b.spineInput[a][l] = b.restSingle[l];  // read once the lane computes
  const LaneBits bit = LaneBits{1} << l;
  b.spineInputKnown &= ~bit;
  b.aheadValid &= ~bit;
  b.lag[l] = 0;
  b.lagging &= ~bit;
  b.computedSteps[l] = 0;
  b.somaPot[l] = n.SomaPot;
  b.refrak[l] = n.Refrak;
  b.hyper[l] = n.Hyper;
  b.hyperLanes = n.Hyper != 0 ? b.hyperLanes | bit : b.hyperLanes & ~bit;
  b.fired = n.Fired == 1 ? b.fired | bit : b.fired & ~bit;
  for (int j = 1; j <= Block::kInh; ++j) {
    b.inhRun[j - 1][l] = n.InhRun[static_cast<std::size_t>(j)];
    b.inhSleep[j - 1][l] = n.InhSleep[static_cast<std::size_t>(j)];
  }
  // Not known to be even: as after an arrival.
  for (int line = 0; line < Block::kLines; ++line) b.evenFrom[l][line] = b.steps + kKernelLength;
  for (int k = 0; k < kInputs; ++k) b.spiking[k] &= ~bit;
}

// A resting default cell for the lanes of the last block that no cell takes.
const TNeuron& IdleCell() {
  static const TNeuron idle = [] {
    TNeuron n;
    InitNeuron(n, true);
    return n;
  }();
  return idle;
}

}  // namespace

std::size_t CellBatch::Add(const TNeuron& n, const Stimulus& s, std::int32_t nextStep) {
  VANDREL_ASSERT(Fits(n, s));
  const std::size_t index = cells_.size();
  auto cell = std::make_unique<BatchCell>();
  cell->pending = std::make_unique<TNeuron>(n);
  cell->next = nextStep;
  cell->random = s.Random;
  for (int k = 0; k < kInputs; ++k) {
    cell->ext[k] = s.extGens_[static_cast<std::size_t>(k)];
    cell->rnd[k] = s.randGens_[static_cast<std::size_t>(k)];
    if (s.freqTab_[static_cast<std::size_t>(k)][0].Mode != 0) cell->randomInputs |= 1u << k;
  }
  for (const auto& c : s.changes_) cell->changes.push_back({c.step, c.input, c.freq});
  cell->spikeTimes = n.SpikeTimes;
  cell->spikeClock = n.SpikeClock;
  cell->lastIsi = n.LastISI;
  cell->prevIsi = n.PrevISI;
  cells_.push_back(std::move(cell));
  // A full wide block's worth is laid out at once, whatever follows.
  if (cells_.size() - laidOut_ == kBatchLanes) LayOut();
  return index;
}

namespace {

// A new block of cells first..first + count - 1, its other lanes idle.
template <std::size_t W>
std::unique_ptr<BatchBlock<W>> NewBlock(std::vector<std::unique_ptr<BatchCell>>& cells, std::size_t first,
                                        std::size_t count, std::size_t index, bool narrow) {
  // Not zeroed first (a wide block is half a megabyte), as
  // make_unique_for_overwrite would make it (the WebAssembly build's library
  // has none): LoadLane sets every lane, and the lines' slots outside the
  // window are written before they are read.
  std::unique_ptr<BatchBlock<W>> b(new BatchBlock<W>);
  b->now = 0;
  b->firstCell = first;
  b->cellCount = count;
  for (std::size_t l = 0; l < W; ++l) LoadLane(*b, l, l < count ? *cells[first + l]->pending : IdleCell());
  for (std::size_t l = 0; l < count; ++l) {
    BatchCell& c = *cells[first + l];
    c.narrow = narrow;
    c.block = index;
    c.lane = l;
    c.pending.reset();
  }
  return b;
}

}  // namespace

// A narrow block costs a lane what a wide one does, but hides less of the
// soma's chain of roundings: more than three narrow blocks' worth of cells
// take a wide block.
void CellBatch::LayOut() {
  while (laidOut_ < cells_.size()) {
    const std::size_t left = cells_.size() - laidOut_;
    if (left > kBatchLanes - kNarrowLanes) {
      const std::size_t count = std::min(left, kBatchLanes);
      wide_.push_back(NewBlock<kBatchLanes>(cells_, laidOut_, count, wide_.size(), false));
      laidOut_ += count;
    } else {
      const std::size_t count = std::min(left, kNarrowLanes);
      narrow_.push_back(NewBlock<kNarrowLanes>(cells_, laidOut_, count, narrow_.size(), true));
      laidOut_ += count;
    }
  }
}

void CellBatch::Observe(std::size_t cell, bool observed) {
  VANDREL_ASSERT(cell < cells_.size());
  cells_[cell]->observed = observed;
}

std::int32_t CellBatch::NextStep(std::size_t cell) const {
  VANDREL_ASSERT(cell < cells_.size());
  return cells_[cell]->next;
}

const std::vector<std::int32_t>& CellBatch::FiringsOfLastRun(std::size_t cell) const {
  VANDREL_ASSERT(cell < cells_.size());
  return cells_[cell]->firings;
}

void CellBatch::Run(std::int32_t steps, const std::function<void(std::size_t, std::int32_t)>& after) {
  VANDREL_ASSERT(steps >= 0);
  for (const auto& c : cells_) c->firings.clear();
  if (steps == 0) return;
  for (const auto& c : cells_)
    VANDREL_ASSERT(static_cast<std::int64_t>(c->next) + steps - 1 <= std::numeric_limits<std::int32_t>::max());
  LayOut();
  for (const auto& b : wide_) RunBlock(*b, b->firstCell, steps, after);
  for (const auto& b : narrow_) RunBlock(*b, b->firstCell, steps, after);
}

// One block, all its steps: its lines stay in the caches meanwhile. The
// stimulus does not depend on the cells, so each cell's flags are made ahead
// for a stretch of steps, one cell after the other (its generators stay in
// the caches and it goes from event to event), and the block then steps
// through the stretch.
template <std::size_t W>
void CellBatch::RunBlock(BatchBlock<W>& b, std::size_t first, std::int32_t steps,
                         const std::function<void(std::size_t, std::int32_t)>& after) {
  const std::size_t count = b.cellCount;
  BatchCell* cells[W];
  std::int32_t start[W];  // the lane's first step of the run
  // The spike clock as the run found it, and the firings since: the clock
  // counts the steps without a firing.
  std::uint32_t clock[W], firedSoFar[W] = {};
  bool anyObserved = false;
  for (std::size_t l = 0; l < count; ++l) {
    BatchCell& c = *cells_[first + l];
    cells[l] = &c;
    if (!c.ran) c.Start(c.next);
    c.ran = true;
    start[l] = c.next;
    clock[l] = static_cast<std::uint32_t>(c.spikeClock);
    anyObserved |= c.observed && after;
  }
  const auto clockAt = [&](std::size_t l, std::int32_t k) {
    return static_cast<std::int32_t>(clock[l] + static_cast<std::uint32_t>(k) - firedSoFar[l]);
  };
  LaneBits spiking[kStretch][kInputs];
  std::uint32_t inputs[kStretch];
  for (std::int32_t k0 = 0; k0 < steps; k0 += kStretch) {
    const std::int32_t length = std::min(kStretch, steps - k0);
    std::memset(spiking, 0, sizeof spiking[0] * static_cast<std::size_t>(length));
    std::memset(inputs, 0, sizeof inputs[0] * static_cast<std::size_t>(length));
    for (std::size_t l = 0; l < count; ++l)
      cells[l]->Consult(static_cast<std::int64_t>(start[l]) + k0, length, spiking, inputs, LaneBits{1} << l);
    for (std::int32_t j = 0; j < length; ++j) {
      const std::int32_t k = k0 + j;
      std::memcpy(b.spiking, spiking[j], sizeof b.spiking);
      b.spikingInputs = inputs[j];
      if constexpr (W == kBatchLanes)
        kernel_.Step(b);
      else
        kernel_.StepNarrow(b);
      for (LaneBits f = b.fired; f != 0; f &= f - 1) {
        const auto l = static_cast<std::size_t>(std::countr_zero(f));
        if (l >= count) continue;
        BatchCell& c = *cells[l];
        c.firings.push_back(start[l] + k);
        c.spikeTimes.push_back(static_cast<std::uint16_t>(static_cast<std::uint32_t>(clockAt(l, k))));
        const std::size_t n = c.spikeTimes.size();
        if (n >= 3) {
          c.lastIsi = static_cast<std::uint16_t>(c.spikeTimes[n - 1] - c.spikeTimes[n - 2]);
          c.prevIsi = static_cast<std::uint16_t>(c.spikeTimes[n - 2] - c.spikeTimes[n - 3]);
        }
        ++firedSoFar[l];
      }
      if (anyObserved)
        for (std::size_t l = 0; l < count; ++l)
          if (cells[l]->observed) {
            cells[l]->next = start[l] + k + 1;
            cells[l]->spikeClock = clockAt(l, k + 1);
            after(first + l, start[l] + k);
          }
    }
  }
  for (std::size_t l = 0; l < count; ++l) {
    cells[l]->next = start[l] + steps;
    cells[l]->spikeClock = clockAt(l, steps);
  }
}

namespace {

// Peek's part of a cell in lane l of block b.
template <std::size_t W>
void PeekLane(const BatchBlock<W>& b, std::size_t l, TNeuron& n) {
  using Block = BatchBlock<W>;
  VANDREL_ASSERT(n.InEx.size() == Block::kEx + 1 && n.InInh.size() == Block::kInh + 1 &&
                 n.SpinePot.size() == kInputs + 1 && n.CaFlag.size() == Block::kEx + 1);
  for (int i = 1; i <= Block::kEx; ++i) n.InEx[static_cast<std::size_t>(i)] = (b.spiking[i - 1] >> l) & 1u;
  for (int j = 1; j <= Block::kInh; ++j)
    n.InInh[static_cast<std::size_t>(j)] = (b.spiking[Block::kEx + j - 1] >> l) & 1u;
  if ((b.spineInputKnown >> l) & 1u) {
    float spine[Block::kPositions];
    b.SpinePotentials(l, spine);
    for (int p = 1; p <= Block::kPositions; ++p) n.SpinePot[static_cast<std::size_t>(p)] = spine[p - 1];
    for (int i = 1; i <= Block::kEx; ++i)
      n.CaFlag[static_cast<std::size_t>(i)] = static_cast<double>(spine[i - 1]) >= b.caMT[l] ? 1 : 0;
  } else {
    for (int p = 1; p <= Block::kPositions; ++p) n.SpinePot[static_cast<std::size_t>(p)] = b.joinedSpinePot[p - 1][l];
    for (int i = 1; i <= Block::kEx; ++i) n.CaFlag[static_cast<std::size_t>(i)] = b.joinedCaFlag[i - 1][l];
  }
  for (int i = 1; i <= Block::kEx; ++i) n.MemVol[static_cast<std::size_t>(i)] = b.Volume(i - 1, l);
  n.SomaPot = b.somaPot[l];
  n.Fired = (b.fired >> l) & 1u;
  n.Refrak = static_cast<std::uint8_t>(b.refrak[l]);
  n.Hyper = static_cast<std::uint8_t>(b.hyper[l]);
  for (int j = 1; j <= Block::kInh; ++j) {
    n.InhRun[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(b.inhRun[j - 1][l]);
    n.InhSleep[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(b.inhSleep[j - 1][l]);
  }
}

// The delay lines of lane l of block b into n.
template <std::size_t W>
void TakeLines(const BatchBlock<W>& b, std::size_t l, TNeuron& n) {
  using Block = BatchBlock<W>;
  for (int s0 = 0; s0 < kKernelLength; ++s0) {
    const float* slot = &b.lines[b.now - b.lag[l] + s0][0][0];
    for (int i = 1; i <= Block::kEx; ++i) {
      n.ExTab[static_cast<std::size_t>(i)][s0] = slot[(i - 1) * W + l];
      n.MexTab[static_cast<std::size_t>(i)][s0] = slot[(Block::kMex + i - 1) * W + l];
    }
    for (int j = 1; j <= Block::kInh; ++j)
      n.InhTab[static_cast<std::size_t>(j)][s0] = slot[(Block::kInhLine + j - 1) * W + l];
  }
}

}  // namespace

void CellBatch::Peek(std::size_t cell, TNeuron& n) const {
  VANDREL_ASSERT(cell < cells_.size());
  const BatchCell& c = *cells_[cell];
  if (c.pending) {
    const TNeuron& p = *c.pending;
    n.InEx = p.InEx;
    n.InInh = p.InInh;
    n.SpinePot = p.SpinePot;
    n.CaFlag = p.CaFlag;
    n.MemVol = p.MemVol;
    n.SomaPot = p.SomaPot;
    n.Fired = p.Fired;
    n.Refrak = p.Refrak;
    n.Hyper = p.Hyper;
    n.InhRun = p.InhRun;
    n.InhSleep = p.InhSleep;
  } else if (c.narrow) {
    PeekLane(*narrow_[c.block], c.lane, n);
  } else {
    PeekLane(*wide_[c.block], c.lane, n);
  }
  n.SpikeClock = c.spikeClock;
  if (n.SpikeTimes.size() > c.spikeTimes.size()) n.SpikeTimes.clear();
  n.SpikeTimes.insert(n.SpikeTimes.end(), c.spikeTimes.begin() + static_cast<std::ptrdiff_t>(n.SpikeTimes.size()),
                      c.spikeTimes.end());
  n.LastISI = c.lastIsi;
  n.PrevISI = c.prevIsi;
}

void CellBatch::Take(std::size_t cell, TNeuron& n, Stimulus& s) const {
  Peek(cell, n);
  const BatchCell& c = *cells_[cell];
  if (c.pending) {
    n.ExTab = c.pending->ExTab;
    n.MexTab = c.pending->MexTab;
    n.InhTab = c.pending->InhTab;
  } else if (c.narrow) {
    TakeLines(*narrow_[c.block], c.lane, n);
  } else {
    TakeLines(*wide_[c.block], c.lane, n);
  }
  if (!c.ran) return;  // the stimulus was not consulted
  s.Random = c.random;
  for (int k = 0; k < kInputs; ++k) {
    s.extGens_[static_cast<std::size_t>(k)] = c.ext[k];
    s.randGens_[static_cast<std::size_t>(k)] = c.rnd[k];
  }
  s.resync_ = true;
}

}  // namespace vandrel
