#include "model/neuron.h"

#include <cmath>
#include <cstddef>

#include "platform/assertion.h"
#include "platform/exp_log.h"

namespace vandrel {

namespace {

// Every stored result is computed in double and rounded once to its field.
inline float ToSingle(double v) { return static_cast<float>(v); }

// Gives the dynamic arrays their lengths from NE and NI; elements that exist
// keep their values, new ones are 0.
void SizeArrays(TNeuron& n) {
  VANDREL_ASSERT(n.NE >= 0 && n.NI >= 0);
  const auto ne1 = static_cast<std::size_t>(n.NE + 1);
  const auto ni1 = static_cast<std::size_t>(n.NI + 1);
  const auto all1 = static_cast<std::size_t>(n.NE + n.NI + 1);
  n.MemVol.resize(all1, 0.0);
  n.SpinePot.resize(all1, 0.0f);
  n.InEx.resize(ne1, 0);
  n.InInh.resize(ni1, 0);
  n.ExTab.resize(ne1);
  n.MexTab.resize(ne1);
  n.InhTab.resize(ni1);
  n.InhRun.resize(ni1, 0);
  n.InhSleep.resize(ni1, 0);
  n.CaFlag.resize(ne1, 0);
}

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
  n.LSW = 0.2;
  n.CaMT = -68;
  n.Clog = 2.3026;
  n.SleepC = 15;
  n.RSP = -10;
}

void ResetState(TNeuron& n) {
  VANDREL_ASSERT(IsSized(n));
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
  n.ExTab.FillFrom(1, rest);
  n.MexTab.FillFrom(1, rest);
  for (std::int32_t j = 1; j <= n.NI; ++j) n.InhTab[j].fill(rest);
  for (std::int32_t i = 1; i <= n.NE; ++i) {
    n.MemVol[i] = 0;
    n.CaFlag[i] = 0;
  }
}

void InitNeuron(TNeuron& n, bool withDefaults) {
  if (withDefaults) SetDefaults(n);
  // Emptied first, so that SizeArrays makes every element anew as 0.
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
  SizeArrays(n);
  ResetState(n);
  n.Refrak = 0;
  n.SpikeClock = 0;
  n.SpikeTimes = {};
}

float LTPValue(const TNeuron& n, std::int32_t i) {
  // The numerical view also reads rows above NE, whose volume stays 0.
  VANDREL_ASSERT(i >= 1 && static_cast<std::size_t>(i) < n.MemVol.size());
  const double m = n.MemVol[i];
  // ln(1) is exactly +0, so an untrained input's gain is exactly 1 whenever
  // Clog is a number other than 0 (0 / Clog is then a zero): no logarithm.
  if (m == 0 && n.Clog == n.Clog && n.Clog != 0) return 1.0f;
  return ToSingle(1 + Log(m + 1) * (1.0 / 6) / n.Clog);
}

float SomaWeight(const TNeuron& n, std::int32_t i) {
  VANDREL_ASSERT(i >= 1 && i <= n.NE);
  return ToSingle(1 + (1 - n.LSW) / (n.NE - 1) * (i - n.NE));
}

float DendriteWeight(const TNeuron& n, std::int32_t a, std::int32_t b) {
  VANDREL_ASSERT(a >= 1 && a <= n.NE + n.NI && b >= 1 && b <= n.NPos);
  if (a <= b) return ToSingle(1 - (1 - n.LSW) / (n.NPos - 1) * (b - a));
  if (a - b <= n.NPos / 4.0) return ToSingle(1 - 4.0 / n.NPos * (a - b));
  return 0.0f;
}

void UpdateSpinePot(TNeuron& n, std::int32_t p) {
  VANDREL_ASSERT(IsSized(n) && n.NPos <= n.NE + n.NI);
  if (p < 1 || p > n.NPos) return;
  const double rest = n.ReP;
  float sum = ToSingle(rest);
  for (std::int32_t i = 1; i <= n.NE; ++i)
    sum = ToSingle(static_cast<double>(DendriteWeight(n, i, p)) * (static_cast<double>(n.ExTab[i][0]) - rest) + sum);
  for (std::int32_t j = 1; j <= n.NI; ++j)
    sum = ToSingle(static_cast<double>(DendriteWeight(n, n.NE + j, p)) * (static_cast<double>(n.InhTab[j][0]) - rest) +
                   sum);
  n.SpinePot[p] = sum;
}

void UpdateMemVol(TNeuron& n, std::int32_t i) {
  VANDREL_ASSERT(IsSized(n) && i >= 1 && i <= n.NE);
  // The exponent is rounded to Double before exp is taken.
  const double exponent = 10 * (static_cast<double>(n.MexTab[i][0]) - n.ReP);
  n.MemVol[i] = Exp(exponent) + n.MemVol[i] - 1;
  if (n.MemVol[i] > 1) n.MemVol[i] = n.MemVol[i] - 1;
}

// The step in the order of its definition, numbered as there.
void StepNeuron(TNeuron& n) {
  VANDREL_ASSERT(IsSized(n) && n.NE >= 2 && n.NPos >= 2 && n.NPos <= n.NE + n.NI);
  const double rest = n.ReP;
  // 1.
  n.Fired = 0;
  if (n.Refrak != 0) {
    // 2. Refractory: the flags are ignored, no line moves, memory and spines
    // keep their values.
    if (n.Refrak == n.CRefrak - 1) n.SomaPot = ToSingle(rest);
    n.Refrak = static_cast<std::uint8_t>(n.Refrak - 1);
  } else {
    // 3. Excitatory arrivals, each scaled by the input's gain before this step.
    for (std::int32_t i = 1; i <= n.NE; ++i)
      if (n.InEx[i] == 1) n.ExTab.AddTimeCourse(static_cast<std::size_t>(i), n.ExKernel, LTPValue(n, i));
    // 4. Inhibitory arrivals.
    for (std::int32_t j = 1; j <= n.NI; ++j)
      if (n.InInh[j] == 1) {
        n.InhRun[j] = 6;
        n.InhTab[j].AddTimeCourse(n.InhKernel, 1.0);
      }
    // 5. Memory and excitatory spines; CaFlag is the one of the previous
    // computed step until the spine is computed anew.
    for (std::int32_t i = 1; i <= n.NE; ++i) {
      if (n.InEx[i] == 1 && n.CaFlag[i] == 1) n.MexTab.AddTimeCourse(static_cast<std::size_t>(i), n.MexKernel, 1.0);
      UpdateMemVol(n, i);
      UpdateSpinePot(n, i);
      n.CaFlag[i] = static_cast<double>(n.SpinePot[i]) >= n.CaMT ? 1 : 0;
    }
    // 6. Inhibitory spines.
    for (std::int32_t p = n.NE + 1; p <= n.NPos; ++p) UpdateSpinePot(n, p);
    // 7. Soma.
    float soma = ToSingle(rest);
    for (std::int32_t i = 1; i <= n.NE; ++i)
      soma = ToSingle(static_cast<double>(SomaWeight(n, i)) * (static_cast<double>(n.ExTab[i][0]) - rest) + soma);
    for (std::int32_t j = 1; j <= n.NI; ++j)
      soma = ToSingle((static_cast<double>(soma) + static_cast<double>(n.InhTab[j][0])) - rest);
    if (static_cast<double>(n.KEP) > soma) soma = ToSingle(n.KEP);
    n.SomaPot = soma;
    if (static_cast<double>(soma) >= n.Treshold) {
      // 8. Firing: the excitatory and inhibitory lines to rest, nothing moves.
      n.Fired = 1;
      n.Refrak = static_cast<std::uint8_t>(n.CRefrak);
      n.ExTab.FillFrom(1, ToSingle(rest));
      for (std::int32_t j = 1; j <= n.NI; ++j) n.InhTab[j].fill(ToSingle(rest));
    } else {
      // 9. Every line forward; an inhibitory one, while the cell is
      // hyperpolarized, only for InhRun steps and then every SleepC-th step.
      AdvanceLines(n, n.NI);
    }
  }
  // 10.
  n.Hyper = rest > static_cast<double>(n.SomaPot) ? 1 : 0;
  // 11. Spike times: the low 16 bits of the clock, intervals modulo 65536.
  if (n.Fired == 1) {
    RecordFiring(n);
  } else {
    n.SpikeClock = static_cast<std::int32_t>(static_cast<std::uint32_t>(n.SpikeClock) + 1u);
  }
}

// Out of line: the fast step's own code then needs few registers saved.
[[gnu::noinline]] void RecordFiring(TNeuron& n) {
  n.SpikeTimes.push_back(static_cast<std::uint16_t>(static_cast<std::uint32_t>(n.SpikeClock)));
  const std::size_t c = n.SpikeTimes.size();
  if (c >= 3) {
    const auto& e = n.SpikeTimes;
    n.LastISI = static_cast<std::uint16_t>(e[c - 1] - e[c - 2]);
    n.PrevISI = static_cast<std::uint16_t>(e[c - 2] - e[c - 3]);
  }
}

}  // namespace vandrel
