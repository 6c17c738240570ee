#include "model/step_workspace.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace vandrel {

void StepWorkspace::Rebuild(const TNeuron& n) {
  const std::int32_t inputs = n.NE + n.NI;
  const auto rows = static_cast<std::size_t>(inputs) + 1;
  row = (static_cast<std::size_t>(n.NPos) + kBlock - 1) / kBlock * kBlock;
  finiteWeights = true;
  bool farWeightsZero = true;  // of the weights a - b >= NPos / 4 places before their input
  dendrite.assign(rows * row, 0.0);
  for (std::int32_t a = 1; a <= inputs; ++a)
    for (std::int32_t b = 1; b <= n.NPos; ++b) {
      const double weight = DendriteWeight(n, a, b);
      dendrite[static_cast<std::size_t>(a) * row + static_cast<std::size_t>(b - 1)] = weight;
      finiteWeights = finiteWeights && std::isfinite(weight);
      if (a - b >= n.NPos / 4) farWeightsZero = farWeightsZero && weight == 0;
    }
  soma.assign(static_cast<std::size_t>(n.NE) + 1, 0.0);
  for (std::int32_t i = 1; i <= n.NE; ++i) {
    soma[i] = SomaWeight(n, i);
    finiteWeights = finiteWeights && std::isfinite(soma[i]);
  }
  // The rises of the excitatory lines are made a slot of the table at a time
  // (its width a whole number of blocks), the inhibitory ones after them.
  rise.assign(rows + row + 2 * kBlock, 0.0);
  raised.assign(rows / 64 + 1 + row / 64 + 1, 0);
  expMemo.assign(std::size_t{2} << kExpMemoBits, std::numeric_limits<double>::quiet_NaN());
  spineTail.assign(kBlock, 0.0f);
  ltpMemo.assign(static_cast<std::size_t>(n.NE) + 1, LtpEntry{std::numeric_limits<double>::quiet_NaN(), 0, 0});
  ForgetSampleExps(n.ReP);
  defaultShape = n.NE == 13 && n.NI == 3 && n.NPos == 16 && farWeightsZero;
  NE = n.NE;
  NI = n.NI;
  NPos = n.NPos;
  LSW = n.LSW;
}

void StepWorkspace::ForgetSampleExps(std::int32_t rest) {
  // Every entry holds one sample, a NaN, with its own value: one that a
  // look-up finds is right.
  const float sample = std::numeric_limits<float>::quiet_NaN();
  std::uint32_t bits;
  std::memcpy(&bits, &sample, sizeof bits);
  sampleExpReP = rest;
  sampleExpMemo.assign(std::size_t{1} << kExpMemoBits,
                       SampleExp{bits, Exp(10 * (static_cast<double>(sample) - static_cast<double>(rest)))});
}

}  // namespace vandrel
