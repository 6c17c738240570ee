// Many independent cells advanced together: each with its own parameters,
// schedule, generators and source of random numbers, all stepped by one
// loop whose vector instructions serve eight cells at once.
//
// A cell of the batch computes exactly what StepNeuron and InputSpikes
// compute for it alone: the same operations in the same order on the same
// values, so every field of its record (and of its stimulus) is the same bits
// after every step. What differs is the layout. The cells are grouped in
// blocks of kBatchLanes; a block's delay lines are stored sample by sample,
// one lane per cell, so that the soma, the memory and the lines' moving
// forward take one instruction for several cells. The cells that fill no
// block of kBatchLanes share narrow blocks of kNarrowLanes, so that a few
// cells do not step a wide block's empty lanes. The spine potentials are
// computed where they are needed: a position's sum only when its input
// spikes (its calcium flag is what the step reads), and every position for
// an observed cell or when a cell is taken out; the other spines are kept as
// the lines' samples they are computed from.
//
// The batch holds cells of the default shape (13 excitatory and 3
// inhibitory inputs on 16 positions), the only one the programs use; Fits
// says whether a cell can join.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/neuron.h"
#include "model/random.h"
#include "model/stimulus.h"
#include "model/vector_targets.h"

namespace vandrel {

// Cells per block: four AVX-512 registers of doubles, eight of AVX2, whose
// chains of roundings (the soma's) run side by side.
inline constexpr std::size_t kBatchLanes = 32;
// Cells per block of the few cells that fill no block of kBatchLanes: one
// AVX-512 register of doubles, two of AVX2.
inline constexpr std::size_t kNarrowLanes = 8;

template <std::size_t W>
struct BatchBlock;  // cell_batch_block.h
struct BatchCell;

// The block step for one vector target: one step of every lane of a block
// (steps 1 to 10 of StepNeuron; the spike list and clock are the batch's),
// for blocks of either width.
struct BatchKernel {
  VectorTarget target = 0;
  void (*Step)(BatchBlock<kBatchLanes>& block) = nullptr;
  void (*StepNarrow)(BatchBlock<kNarrowLanes>& block) = nullptr;
};
// Every form this processor runs, best first (the last one computes without
// vector registers). All give the same bits.
std::vector<BatchKernel> BatchKernels();

class CellBatch {
 public:
  // With the best kernel, or one of BatchKernels().
  CellBatch();
  explicit CellBatch(BatchKernel kernel);
  ~CellBatch();
  CellBatch(const CellBatch&) = delete;
  CellBatch& operator=(const CellBatch&) = delete;

  // Whether a cell can join: the default shape (NE 13, NI 3, NPos 16), its
  // arrays sized, its stimulus with a row and a pair of generators per input.
  static bool Fits(const TNeuron& n, const Stimulus& s);

  // Adds a copy of the cell and of its stimulus (generators as programmed,
  // random numbers as drawn so far), whose next step is `nextStep`; returns
  // its index. Needs Fits.
  std::size_t Add(const TNeuron& n, const Stimulus& s, std::int32_t nextStep);
  std::size_t size() const { return cells_.size(); }

  // An observed cell has every spine potential computed after each step, so
  // that Peek shows what views and traces read.
  void Observe(std::size_t cell, bool observed);

  // Simulates `steps` steps (>= 0) of every cell, each from its own next
  // step: InputSpikes then StepNeuron, as a run alone does. After each step
  // of an observed cell, after(cell, step) runs with the step just
  // simulated. The last step of a cell may be the largest 32-bit step
  // number at most.
  void Run(std::int32_t steps, const std::function<void(std::size_t cell, std::int32_t step)>& after = nullptr);

  // The number of the cell's next step.
  std::int32_t NextStep(std::size_t cell) const;
  // The steps of the last Run at which the cell fired, in order.
  const std::vector<std::int32_t>& FiringsOfLastRun(std::size_t cell) const;

  // Writes the cell's state into n, all but its delay lines and time
  // courses: spike flags, spines, calcium flags, memory, soma, firing and
  // refractory state, the slow-down counters, the spike list and clock.
  // n must be the record the cell was added from, or one taken from it.
  void Peek(std::size_t cell, TNeuron& n) const;
  // The whole cell: Peek and its delay lines into n, its generators and
  // random numbers into s (the stimulus it was added from, or a copy), as
  // if they had run alone.
  void Take(std::size_t cell, TNeuron& n, Stimulus& s) const;

 private:
  // Gives the cells added since the last Run their lanes: as many full
  // blocks of kBatchLanes as they fill (each as soon as it is full), the
  // rest in narrow blocks.
  void LayOut();
  template <std::size_t W>
  void RunBlock(BatchBlock<W>& b, std::size_t first, std::int32_t steps,
                const std::function<void(std::size_t, std::int32_t)>& after);

  BatchKernel kernel_;
  std::vector<std::unique_ptr<BatchBlock<kBatchLanes>>> wide_;
  std::vector<std::unique_ptr<BatchBlock<kNarrowLanes>>> narrow_;
  std::vector<std::unique_ptr<BatchCell>> cells_;
  std::size_t laidOut_ = 0;  // cells_[0, laidOut_) have their lanes
};

}  // namespace vandrel
