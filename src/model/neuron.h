// The Vandrel cell: one model neuron with NE excitatory and NI inhibitory
// inputs on a dendrite of NPos positions, advanced in steps of 0.5 ms.
//
// The record is plain data; the free functions below set it up and step it.
// Every per-input array has one element more than there are inputs and
// element 0 (row 0 of each table) is never written.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/color.h"

namespace vandrel {

constexpr int kKernelLength = 33;  // samples 0..32 of a time course

using Sample = float;                                  // Single
using KernelRow = std::array<Sample, kKernelLength>;   // one delay line
using TExTab = std::vector<KernelRow>;
using TMexTab = std::vector<KernelRow>;
using TInhTab = std::vector<KernelRow>;
using TInEx = std::vector<std::uint8_t>;
using TInInh = std::vector<std::uint8_t>;

// A point of the model picture: two 16-bit integers.
struct TPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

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
  std::uint8_t SpikeFlash = 0;     // owned by the model picture, never by the step
  std::vector<std::uint8_t> CaFlag;  // NE + 1

  // Seed points of the model picture (LayoutPicture).
  std::vector<TPoint> ExSynPts;     // NE + 1
  std::vector<TPoint> InhSynPts;    // NI + 1
  std::vector<TPoint> MemPts;       // NE + 1
  std::vector<TPoint> SpinePts;     // NE + 2
  std::vector<TPoint> InhSpinePts;  // NI
  TPoint SomaPt;
  TPoint SpikePt;

  std::array<TColor, 14> Colors{};  // entries 1..13

  // Parameters, set once by SetDefaults.
  std::int32_t NE = 0, NI = 0, NPos = 0;
  std::int32_t Treshold = 0, KEP = 0, ReP = 0, CRefrak = 0;
  std::int32_t Blh = 0, Alh = 0, PulsH = 0, CaMT = 0, SleepC = 0, RSP = 0;
  double EPSPd = 0, IPSPd = 0, LSW = 0, Clog = 0;
  std::int32_t RYS = 0, PicX1 = 0, PicX2 = 0, PicX3 = 0, PicX4 = 0;

  // Derived data: the weights of DendriteWeight and SomaWeight for the
  // parameters they were computed from. StepNeuron rebuilds them when NE, NI,
  // NPos or LSW differ, so a step reads a table instead of recomputing 272
  // quotients; the values are the same bits the functions return.
  struct WeightTable {
    std::int32_t NE = -1, NI = -1, NPos = -1;
    double LSW = 0;
    std::vector<float> dendrite;  // [a * (NPos + 1) + b]
    std::vector<float> soma;      // [i], i = 1..NE
  } Weights;

  // Derived data: per excitatory input, how many more advances its ExTab and
  // MexTab lines need before every sample is equal. Moving a line of equal
  // samples changes nothing, so StepNeuron moves only lines that can still
  // change (most lines rest most of the time). The model's own functions keep
  // these counts; code that writes a delay line directly calls
  // MarkDelayLinesChanged afterwards.
  std::vector<std::uint8_t> ExMoving;   // NE + 1
  std::vector<std::uint8_t> MexMoving;  // NE + 1
};

// Set-up.
void SetDefaults(TNeuron& n);
void SizeArrays(TNeuron& n);
void ResetState(TNeuron& n);
void InitNeuron(TNeuron& n, bool withDefaults);
void FreeNeuron(TNeuron& n);
void LayoutPicture(TNeuron& n, std::int16_t T);

// After writing ExTab or MexTab from outside the model's functions.
void MarkDelayLinesChanged(TNeuron& n);

// One step of 0.5 ms from the spike flags in InEx and InInh.
void StepNeuron(TNeuron& n);

// Gain of excitatory input i from its memory volume.
float LTPValue(const TNeuron& n, std::int32_t i);
// Weight of the input at position a on the spine at position b.
float DendriteWeight(const TNeuron& n, std::int32_t a, std::int32_t b);
// Weight of excitatory input i on the soma.
float SomaWeight(const TNeuron& n, std::int32_t i);
void UpdateSpinePot(TNeuron& n, std::int32_t p);
void UpdateMemVol(TNeuron& n, std::int32_t i);

}  // namespace vandrel
