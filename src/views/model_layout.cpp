/*
 * Computes the points from which the picture's areas are filled, row by row from the top margin,
 * to match the outlines that DrawModelPicture draws.
 */
#include "views/model_layout.h"

#include "platform/assertion.h"

namespace vandrel {

ModelLayout LayoutPicture(const TNeuron& model, std::int16_t T) {
  // NI must be at least 1 because InhSynPts[1] is written unconditionally.
  VANDREL_ASSERT(model.NE >= 0 && model.NI >= 1);
  ModelLayout layout;
  const auto ne1 = static_cast<std::size_t>(model.NE) + 1;
  const auto ni1 = static_cast<std::size_t>(model.NI) + 1;
  layout.ExSynPts.resize(ne1);
  layout.InhSynPts.resize(ni1);
  layout.MemPts.resize(ne1);
  layout.SpinePts.resize(ne1 + 1);
  layout.InhSpinePts.resize(ni1 - 1);
  // Wraps to 16 bits: 40000 is stored as -25536, and the fills' unsigned cast reads it as 40000
  // again.
  auto w = [](std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); };
  const std::int32_t B = kDrawingSizes.Blh, A = kDrawingSizes.Alh, N = model.NE, M = model.NI;
  const std::int32_t X1 = layout.PicX1, X3 = layout.PicX3;
  auto Y = [&](std::int32_t k) { return w(T + k * B); };
  for (std::int32_t i = 1; i <= N; ++i) {
    // The divider at X1 + 8 separates the memory box from the spine box, so their seeds lie on
    // either side of it.
    layout.ExSynPts[i] = {w(X1 - 7), Y(i)};
    layout.MemPts[i] = {w(X1 + 2), Y(i)};
    layout.SpinePts[i] = {w(X1 + 10), Y(i)};
  }
  // The first inhibitory input is drawn in the excitatory column.
  layout.InhSynPts[1] = {w(X1 - 7), Y(N + 1)};
  layout.SpinePts[N + 1] = {w(X1 + 10), Y(N + 1)};
  // With NE = 2 and NI = 2, k = 1 fills row 4: InhSpinePts[1] and InhSynPts[2].
  for (std::int32_t k = 1; k <= M - 1; ++k) {
    layout.InhSpinePts[k] = {w(X3 + 10), Y(N + k + 1)};
    layout.InhSynPts[k + 1] = {w(X3 - 7), Y(N + k + 1)};
  }
  // Inside the soma's outline, and below it inside the flash's.
  layout.SomaPt = {w(X1 + 15), w(Y(N + M + 1) - 6)};
  layout.SpikePt = {w(X1 + 15), w(Y(N + M + 1) + A - 6)};
  return layout;
}

}  // namespace vandrel
