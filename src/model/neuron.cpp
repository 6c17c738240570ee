#include "model/neuron.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vandrel {

namespace {

// Every stored result is computed in double and rounded once to its field.
inline float ToSingle(double v) { return static_cast<float>(v); }

void AdvanceRow(KernelRow& row) {
  // Sample s takes sample s + 1; sample 32 keeps its value and flows in behind.
  // Through a buffer of fixed size, which compiles to a few vector moves
  // instead of a call to memmove.
  Sample moved[kKernelLength - 1];
  std::memcpy(moved, row.data() + 1, sizeof moved);
  std::memcpy(row.data(), moved, sizeof moved);
}

void EnsureWeights(TNeuron& n) {
  auto& w = n.Weights;
  if (w.NE == n.NE && w.NI == n.NI && w.NPos == n.NPos && w.LSW == n.LSW) return;
  const std::int32_t stride = n.NPos + 1;
  const std::int32_t inputs = n.NE + n.NI;
  w.dendrite.assign(static_cast<std::size_t>(std::max(inputs + 1, 0)) * std::max(stride, 0), 0.0f);
  for (std::int32_t a = 1; a <= inputs; ++a)
    for (std::int32_t b = 1; b <= n.NPos; ++b)
      w.dendrite[static_cast<std::size_t>(a) * stride + b] = DendriteWeight(n, a, b);
  w.soma.assign(static_cast<std::size_t>(std::max(n.NE + 1, 0)), 0.0f);
  for (std::int32_t i = 1; i <= n.NE; ++i) w.soma[i] = SomaWeight(n, i);
  w.NE = n.NE;
  w.NI = n.NI;
  w.NPos = n.NPos;
  w.LSW = n.LSW;
}

// exp(0) is exactly 1 in every libm; skipping the call for a resting memory
// row gives the same bits and saves most of the step's time.
inline double ExpOrOne(double x) { return x == 0.0 ? 1.0 : std::exp(x); }

}  // namespace

void SetDefaults(TNeuron& n) {
  n.NE = 13;
  n.NI = 3;
  n.NPos = n.NE + n.NI;
  n.Treshold = -50;
  n.KEP = -90;
  n.ReP = -80;
  n.EPSPd = static_cast<double>(n.Treshold - n.KEP) / n.NPos * 2.0;
  n.IPSPd = static_cast<double>(n.KEP - n.Treshold) / n.NPos;
  n.CRefrak = 3;
  n.Blh = 15;
  n.Alh = 30;
  n.PulsH = 8;
  n.LSW = 0.2;
  n.CaMT = -68;
  n.Clog = 2.3026;
  n.SleepC = 15;
  n.RSP = -10;
  n.RYS = 200;
  n.PicX1 = n.RYS * 55 / 100;
  n.PicX2 = n.RYS * 70 / 100;
  n.PicX3 = n.RYS * 47 / 100;
  n.PicX4 = n.RYS * 78 / 100;
  n.Colors = {TColor{0, 0, 0},
              {0, 0, 255},     {0, 204, 255},  {0, 255, 0},    {0, 255, 255},
              {194, 254, 255}, {0, 255, 138},  {192, 192, 192}, {255, 255, 0},
              {165, 42, 42},   {255, 0, 0},    {255, 0, 255},  {238, 130, 238},
              {255, 99, 71}};
}

void SizeArrays(TNeuron& n) {
  const auto ne1 = static_cast<std::size_t>(n.NE + 1);
  const auto ni1 = static_cast<std::size_t>(n.NI + 1);
  const auto all1 = static_cast<std::size_t>(n.NE + n.NI + 1);
  n.MemVol.resize(all1, 0.0);
  n.SpinePot.resize(all1, 0.0f);
  n.InEx.resize(ne1, 0);
  n.InInh.resize(ni1, 0);
  n.ExTab.resize(ne1, KernelRow{});
  n.MexTab.resize(ne1, KernelRow{});
  n.InhTab.resize(ni1, KernelRow{});
  n.InhRun.resize(ni1, 0);
  n.InhSleep.resize(ni1, 0);
  n.CaFlag.resize(ne1, 0);
  n.ExSynPts.resize(ne1);
  n.InhSynPts.resize(ni1);
  n.SpinePts.resize(static_cast<std::size_t>(n.NE + 2));
  n.InhSpinePts.resize(static_cast<std::size_t>(n.NI));
  n.MemPts.resize(ne1);
  n.ExMoving.resize(ne1, 0);
  n.MexMoving.resize(ne1, 0);
}

void ResetState(TNeuron& n) {
  for (std::int32_t j = 1; j <= n.NI; ++j) n.InhSleep[j] = 0;
  n.Hyper = 0;
  for (int s = 0; s < kKernelLength; ++s) {
    double ex = 0, mex = 0, inh = 0;
    if (s >= 3 && s <= 6) {
      ex = n.EPSPd / 4 * (s - 2);
      mex = n.EPSPd / 20 * (s - 2);
      inh = n.IPSPd / 4 * (s - 2);
    } else if (s >= 7 && s <= 31) {
      ex = n.EPSPd / 26 * (32 - s);
      mex = n.EPSPd / 130 * (32 - s);
      if (s <= 25) inh = n.IPSPd / 20 * (26 - s);
    }
    n.ExKernel[s] = ToSingle(ex);
    n.MexKernel[s] = ToSingle(mex);
    n.InhKernel[s] = ToSingle(inh);
  }
  const Sample rest = static_cast<Sample>(n.ReP);
  for (std::int32_t i = 1; i <= n.NE; ++i) {
    n.ExTab[i].fill(rest);
    n.MexTab[i].fill(rest);
    n.ExMoving[i] = 0;
    n.MexMoving[i] = 0;
  }
  for (std::int32_t j = 1; j <= n.NI; ++j) n.InhTab[j].fill(rest);
  for (std::int32_t i = 1; i <= n.NE; ++i) {
    n.MemVol[i] = 0;
    n.CaFlag[i] = 0;
  }
}

void InitNeuron(TNeuron& n, bool withDefaults) {
  if (withDefaults) SetDefaults(n);
  SizeArrays(n);
  EnsureWeights(n);
  for (std::int32_t i = 1; i <= n.NE; ++i) n.InEx[i] = 0;
  for (std::int32_t j = 1; j <= n.NI; ++j) n.InInh[j] = 0;
  ResetState(n);
  n.Refrak = 0;
  n.SpikeClock = 0;
  n.SpikeTimes = {};
}

void FreeNeuron(TNeuron& n) {
  n.MemVol.clear();
  n.SpinePot.clear();
  n.InEx.clear();
  n.InInh.clear();
  n.ExTab.clear();
  n.MexTab.clear();
  n.InhTab.clear();
  n.InhRun.clear();
  n.InhSleep.clear();
  n.CaFlag.clear();
  n.ExMoving.clear();
  n.MexMoving.clear();
  n.ExSynPts.clear();
  n.InhSynPts.clear();
  n.MemPts.clear();
  n.SpinePts.clear();
  n.InhSpinePts.clear();
}

void LayoutPicture(TNeuron& n, std::int16_t T) {
  // All coordinates in 16-bit arithmetic, wrapping as the point fields do.
  auto w = [](std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); };
  const std::int32_t B = n.Blh, N = n.NE, M = n.NI;
  auto Y = [&](std::int32_t k) { return w(T + k * B); };
  for (std::int32_t i = 1; i <= N; ++i) {
    n.ExSynPts[i] = {w(n.PicX1 - 7), Y(i)};
    n.MemPts[i] = {w(n.PicX1 + 2), Y(i)};
    n.SpinePts[i] = {w(n.PicX1 + 10), Y(i)};
  }
  n.InhSynPts[1] = {w(n.PicX1 - 7), Y(N + 1)};
  n.SpinePts[N + 1] = {w(n.PicX1 + 10), Y(N + 1)};
  for (std::int32_t k = 1; k <= M - 1; ++k) {
    n.InhSpinePts[k] = {w(n.PicX3 + 10), Y(N + k + 1)};
    n.InhSynPts[k + 1] = {w(n.PicX3 - 7), Y(N + k + 1)};
  }
}

float LTPValue(const TNeuron& n, std::int32_t i) {
  return ToSingle(1 + std::log(n.MemVol[i] + 1) * (1.0 / 6) / n.Clog);
}

float SomaWeight(const TNeuron& n, std::int32_t i) {
  return ToSingle(1 + (1 - n.LSW) / (n.NE - 1) * (i - n.NE));
}

float DendriteWeight(const TNeuron& n, std::int32_t a, std::int32_t b) {
  if (a <= b) return ToSingle(1 - (1 - n.LSW) / (n.NPos - 1) * (b - a));
  if (a - b <= n.NPos / 4.0) return ToSingle(1 - 4.0 / n.NPos * (a - b));
  return 0.0f;
}

void UpdateSpinePot(TNeuron& n, std::int32_t p) {
  if (p < 1 || p > n.NPos) return;
  float acc = static_cast<float>(n.ReP);
  for (std::int32_t i = 1; i <= n.NE; ++i)
    acc = ToSingle(static_cast<double>(DendriteWeight(n, i, p)) * (static_cast<double>(n.ExTab[i][0]) - n.ReP) + acc);
  for (std::int32_t j = 1; j <= n.NI; ++j)
    acc = ToSingle(static_cast<double>(DendriteWeight(n, n.NE + j, p)) * (static_cast<double>(n.InhTab[j][0]) - n.ReP) + acc);
  n.SpinePot[p] = acc;
}

void UpdateMemVol(TNeuron& n, std::int32_t i) {
  const double exponent = 10 * (static_cast<double>(n.MexTab[i][0]) - n.ReP);
  double& m = n.MemVol[i];
  m = ExpOrOne(exponent) + m - 1;
  if (m > 1) m = m - 1;
}

void MarkDelayLinesChanged(TNeuron& n) {
  std::fill(n.ExMoving.begin(), n.ExMoving.end(), static_cast<std::uint8_t>(kKernelLength - 1));
  std::fill(n.MexMoving.begin(), n.MexMoving.end(), static_cast<std::uint8_t>(kKernelLength - 1));
}

namespace {

// After this many advances every sample of a line equals its last one.
constexpr std::uint8_t kAdvancesToSettle = kKernelLength - 1;

// Moves a line forward unless its samples are all equal already.
inline void AdvanceIfMoving(KernelRow& row, std::uint8_t& moving) {
  if (moving == 0) return;
  AdvanceRow(row);
  --moving;
}

// The spine potentials of all positions, as UpdateSpinePot computes them one
// by one: the terms of one position are added in input order, so the result
// is the same; the positions are independent, which lets the loop run over
// all of them at once. An input at rest contributes weight * 0, which leaves
// a sum unchanged, and is skipped.
void UpdateAllSpinePots(TNeuron& n) {
  constexpr std::int32_t kMaxPos = 64;
  const std::int32_t npos = n.NPos;
  if (npos > kMaxPos) {
    for (std::int32_t p = 1; p <= npos; ++p) UpdateSpinePot(n, p);
    return;
  }
  const std::int32_t stride = npos + 1;
  const double rest = n.ReP;
  double acc[kMaxPos + 1];
  for (std::int32_t p = 1; p <= npos; ++p) acc[p] = rest;
  auto addInput = [&](std::int32_t a, Sample now) {
    const double x = static_cast<double>(now) - rest;
    if (x == 0.0) return;
    const float* w = &n.Weights.dendrite[static_cast<std::size_t>(a) * stride];
    for (std::int32_t p = 1; p <= npos; ++p)
      acc[p] = static_cast<float>(static_cast<double>(w[p]) * x + acc[p]);
  };
  for (std::int32_t i = 1; i <= n.NE; ++i) addInput(i, n.ExTab[i][0]);
  for (std::int32_t j = 1; j <= n.NI; ++j) addInput(n.NE + j, n.InhTab[j][0]);
  for (std::int32_t p = 1; p <= npos; ++p) n.SpinePot[p] = static_cast<float>(acc[p]);
}

}  // namespace

void StepNeuron(TNeuron& n) {
  n.Fired = 0;

  if (n.Refrak != 0) {
    // Refractory: flags ignored, no row moves, memory and spines keep.
    if (n.Refrak == n.CRefrak - 1) n.SomaPot = static_cast<float>(n.ReP);
    n.Refrak = static_cast<std::uint8_t>(n.Refrak - 1);
  } else {
    EnsureWeights(n);
    const double rest = n.ReP;

    for (std::int32_t i = 1; i <= n.NE; ++i) {
      if (n.InEx[i] != 1) continue;
      const double g = LTPValue(n, i);
      auto& row = n.ExTab[i];
      for (int s = 0; s < kKernelLength; ++s)
        row[s] = ToSingle(row[s] + g * static_cast<double>(n.ExKernel[s]));
      n.ExMoving[i] = kAdvancesToSettle;
    }
    for (std::int32_t j = 1; j <= n.NI; ++j) {
      if (n.InInh[j] != 1) continue;
      n.InhRun[j] = 6;
      auto& row = n.InhTab[j];
      for (int s = 0; s < kKernelLength; ++s)
        row[s] = ToSingle(static_cast<double>(row[s]) + static_cast<double>(n.InhKernel[s]));
    }

    // Spines depend only on sample 0 of the delay lines, which the memory
    // loop does not touch, so they are computed for all positions up front.
    UpdateAllSpinePots(n);
    for (std::int32_t i = 1; i <= n.NE; ++i) {
      if (n.InEx[i] == 1 && n.CaFlag[i] == 1) {
        auto& row = n.MexTab[i];
        for (int s = 0; s < kKernelLength; ++s)
          row[s] = ToSingle(static_cast<double>(row[s]) + static_cast<double>(n.MexKernel[s]));
        n.MexMoving[i] = kAdvancesToSettle;
      }
      UpdateMemVol(n, i);
      n.CaFlag[i] = n.SpinePot[i] >= n.CaMT ? 1 : 0;
    }

    // A line at rest adds weight * 0, and (soma + ReP) - ReP is soma again in
    // double, so resting lines are skipped without changing a bit.
    float soma = static_cast<float>(n.ReP);
    for (std::int32_t i = 1; i <= n.NE; ++i) {
      const double x = static_cast<double>(n.ExTab[i][0]) - rest;
      if (x != 0.0) soma = ToSingle(static_cast<double>(n.Weights.soma[i]) * x + soma);
    }
    for (std::int32_t j = 1; j <= n.NI; ++j) {
      const double v = n.InhTab[j][0];
      if (v != rest) soma = ToSingle((static_cast<double>(soma) + v) - rest);
    }
    if (n.KEP > soma) soma = static_cast<float>(n.KEP);
    n.SomaPot = soma;

    if (n.SomaPot >= n.Treshold) {
      n.Fired = 1;
      n.Refrak = static_cast<std::uint8_t>(n.CRefrak);
      const Sample r = static_cast<Sample>(n.ReP);
      for (std::int32_t i = 1; i <= n.NE; ++i) {
        n.ExTab[i].fill(r);
        n.ExMoving[i] = 0;
      }
      for (std::int32_t j = 1; j <= n.NI; ++j) n.InhTab[j].fill(r);
    } else {
      for (std::int32_t i = 1; i <= n.NE; ++i) {
        AdvanceIfMoving(n.ExTab[i], n.ExMoving[i]);
        AdvanceIfMoving(n.MexTab[i], n.MexMoving[i]);
      }
      if (n.Hyper == 0) {
        for (std::int32_t j = 1; j <= n.NI; ++j) AdvanceRow(n.InhTab[j]);
      } else {
        for (std::int32_t j = 1; j <= n.NI; ++j) {
          if (n.InhRun[j] > 0) {
            n.InhRun[j] = static_cast<std::uint8_t>(n.InhRun[j] - 1);
            AdvanceRow(n.InhTab[j]);
          } else {
            n.InhSleep[j] = static_cast<std::uint8_t>(n.InhSleep[j] + 1);
            if (n.InhSleep[j] == n.SleepC) {
              n.InhSleep[j] = 0;
              AdvanceRow(n.InhTab[j]);
            }
          }
        }
      }
    }
  }

  n.Hyper = n.ReP > n.SomaPot ? 1 : 0;

  if (n.Fired == 1) {
    n.SpikeTimes.push_back(static_cast<std::uint16_t>(static_cast<std::uint32_t>(n.SpikeClock)));
    const std::size_t c = n.SpikeTimes.size();
    if (c >= 3) {
      const auto& e = n.SpikeTimes;
      n.LastISI = static_cast<std::uint16_t>(e[c - 1] - e[c - 2]);
      n.PrevISI = static_cast<std::uint16_t>(e[c - 2] - e[c - 3]);
    }
  } else {
    n.SpikeClock = static_cast<std::int32_t>(static_cast<std::uint32_t>(n.SpikeClock) + 1u);
  }
}

}  // namespace vandrel
