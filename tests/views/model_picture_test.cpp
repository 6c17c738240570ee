/*
 * Draws the model picture for a cell whose values the tests set by hand, then reads single pixels
 * back at the layout's seed points. The usual path is to build a ModelPicture, change the model,
 * call ShowStep and compare the pixel at a seed with an entry of Colors. The view takes up changes
 * of the model only through ShowStep, so each change must come before it. PotentialColor and
 * MemoryColor are also checked directly, and the last test calls the drawing functions without a
 * view.
 */
#include "views/model_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/bmp.h"
#include "views/model_drawing.h"
#include "test_support.h"

namespace vandrel {
namespace {

// The layout and each view must be given the same offset, or the seed points read here would miss
// the areas drawn there.
constexpr std::int32_t kT = 10;

class ModelPictureTest : public ::testing::Test {
 protected:
  // InitNeuron comes first because the layout is made from the cell. Setting every potential to
  // -80 gives all potential boxes Colors[1], so a test that changes one box can tell it from its
  // neighbours.
  ModelPictureTest() {
    InitNeuron(model, true);
    layout = LayoutPicture(model, kT);
    for (float& v : model.SpinePot) v = -80;
    model.SomaPot = -80;
  }
  TColor At(const ModelPicture& view, TPoint pt) const { return view.Image().GetPixel(pt.x, pt.y); }
  TNeuron model;
  ModelLayout layout;  // the one every picture of model is drawn with
};

struct PotentialCase {
  float v;
  int colour;  // index into Colors
};

class PotentialColourTest : public ModelPictureTest,
                            public ::testing::WithParamInterface<PotentialCase> {};

// The colour is checked twice, from the function alone and through a drawn step, so a failure in
// the second check only points at the drawing and not at the choice of colour.
TEST_P(PotentialColourTest, SomaTakesTheColourOfItsPotential) {
  EXPECT_EQ(PotentialColor(layout, GetParam().v), layout.Colors[GetParam().colour]);
  ModelPicture view(model, kT);
  model.SomaPot = GetParam().v;
  view.ShowStep(0);
  EXPECT_EQ(At(view, layout.SomaPt), layout.Colors[GetParam().colour]);
}

// The expected colours fit q = (v + 85) / 5 cut towards zero, with the low 8 bits of q choosing
// the colour. For -72, 13 / 5 gives 2; for -89.5, -4.5 / 5 gives 0, which shares Colors[1] with q
// = 1. For -90, q is -1, whose low byte is 255, and that falls to Colors[8] like every q from 7
// up.
INSTANTIATE_TEST_SUITE_P(
    Potentials, PotentialColourTest,
    ::testing::Values(PotentialCase{-80, 1}, PotentialCase{-72, 2}, PotentialCase{-50, 8},
                      PotentialCase{-90, 8}, PotentialCase{-89.5f, 1}, PotentialCase{-75, 2},
                      PotentialCase{-70.01f, 2}, PotentialCase{-67, 3}, PotentialCase{-61, 4},
                      PotentialCase{-56, 5}, PotentialCase{-50.5f, 6}, PotentialCase{-20, 8},
                      PotentialCase{-200, 8},
                      // q = 1280 / 5 = 256: the low 8 bits are 0 again
                      PotentialCase{1195, 1}));

struct MemoryCase {
  float ltp;
  int colour;  // index into Colors, 0 for black
};

// The values 1.85, 1.95, 2.05 and 2.15 lie in the middle of bands 0.1 wide, away from rounding at
// the edges. Values on both sides of the range, 0.5 and 25.65, must come out black.
TEST_F(ModelPictureTest, MemoryColours) {
  const std::vector<MemoryCase> cases = {
      {1.0f, 9},  {2.25f, 8},  {1.8f, 9},  // a single 1.8 lies just below 1.8
      {1.85f, 10}, {1.95f, 11}, {2.05f, 12}, {2.15f, 13}, {0.5f, 0}, {25.65f, 0},
  };
  for (const MemoryCase& c : cases)
    EXPECT_EQ(MemoryColor(layout, c.ltp), c.colour == 0 ? kBlack : layout.Colors[c.colour]) << c.ltp;
}

TEST_F(ModelPictureTest, MemoryBoxFollowsTheLtpValue) {
  ModelPicture view(model, kT);
  // LTPValue = 1 + ln(MemVol + 1) / (6 Clog): 2.25 needs MemVol = e^(1.25 * 6 * Clog) - 1.
  model.MemVol[4] = std::exp(1.25 * 6 * model.Clog) - 1;
  view.ShowStep(0);
  EXPECT_EQ(At(view, layout.MemPts[4]), layout.Colors[8]);
  // Box 3 was left as InitNeuron made it and keeps the colour of the value 1.0, which shows that
  // only the changed box moved.
  EXPECT_EQ(At(view, layout.MemPts[3]), layout.Colors[9]);
}

TEST_F(ModelPictureTest, BlackWithOutlinesBeforeTheFirstStep) {
  ModelPicture view(model, kT);
  const Picture& p = view.Image();
  EXPECT_EQ(p.Width(), 200);
  EXPECT_EQ(p.Height(), 385);
  EXPECT_EQ(layout.SomaPt, (TPoint{125, 259}));
  EXPECT_EQ(layout.SpikePt, (TPoint{125, 289}));
  for (auto [x, y] : {std::pair{110, 18}, {139, 18}, {118, 100}, {140, 226}, {94, 227}, {156, 257},
                      {102, 258}, {120, 287}, {130, 287}, {120, 378}, {130, 300}})
    EXPECT_EQ(p.GetPixel(x, y), kWhite) << x << "," << y;
  EXPECT_EQ(p.GetPixel(140, 18), kWhite);  // the right vertical, not the rung
  EXPECT_EQ(p.GetPixel(141, 18), kBlack);
  // Synapse outlines have border colours of their own: Colors[13] for excitatory marks and
  // Colors[5] for inhibitory ones. The mark at height 220 stands in the excitatory column but has
  // the inhibitory border.
  EXPECT_EQ(p.GetPixel(105, 100), layout.Colors[13]);
  EXPECT_EQ(p.GetPixel(105, 220), layout.Colors[5]);
  EXPECT_EQ(p.GetPixel(89, 240), layout.Colors[5]);
  EXPECT_EQ(At(view, layout.SomaPt), kBlack);
  EXPECT_EQ(p.GetPixel(0, 0), kBlack);
}

// Every area is closed: a fill from each seed stays small, leaves the
// background and the other seeds alone.
TEST_F(ModelPictureTest, EveryAreaIsClosed) {
  ModelPicture view(model, kT);
  struct Seed {
    TPoint pt;
    TColor border;
  };
  // Each seed is paired with the colour of the outline around it. A flood fill stops only at that
  // colour, so a wrong pairing would let it run on through the picture.
  std::vector<Seed> seeds = {{layout.SomaPt, kWhite}, {layout.SpikePt, kWhite}};
  for (int i = 1; i <= model.NE; ++i) {
    seeds.push_back({layout.ExSynPts[i], layout.Colors[13]});
    seeds.push_back({layout.MemPts[i], kWhite});
  }
  for (int j = 1; j <= model.NI; ++j) seeds.push_back({layout.InhSynPts[j], layout.Colors[5]});
  for (int p = 1; p <= model.NE + 1; ++p) seeds.push_back({layout.SpinePts[p], kWhite});
  for (int k = 1; k < model.NI; ++k) seeds.push_back({layout.InhSpinePts[k], kWhite});
  // With 13 excitatory and 3 inhibitory inputs this is 2 + 13 + 13 + 3 + 14 + 2 = 47.
  ASSERT_EQ(seeds.size(), 47u);  // 46 fills per step and the flash
  // This colour is neither black, white nor in the default table, so a pixel that has it was
  // painted by the fill under test.
  constexpr TColor kProbe{1, 2, 3};
  for (const Seed& s : seeds) {
    // A fresh copy for each seed keeps earlier fills out of the count.
    Picture copy = view.Image();
    Canvas c(copy);
    c.SetBrushColor(kProbe);
    c.FloodFill(s.pt.x, s.pt.y, s.border);
    int painted = 0;
    for (int y = 0; y < copy.Height(); ++y)
      for (int x = 0; x < copy.Width(); ++x) painted += copy.GetPixel(x, y) == kProbe;
    // The lower bound catches a seed that sits on or beside an outline with almost no room to
    // fill; the upper bound catches a leak, since the whole picture has 77000 pixels.
    EXPECT_GT(painted, 20) << s.pt.x << "," << s.pt.y;
    EXPECT_LT(painted, 1500) << s.pt.x << "," << s.pt.y;
    for (auto [x, y] : {std::pair{0, 0}, {199, 384}, {60, 200}, {98, 300}, {170, 240}})
      EXPECT_EQ(copy.GetPixel(x, y), kBlack) << s.pt.x << "," << s.pt.y;
    for (const Seed& other : seeds)
      if (!(other.pt == s.pt)) {
        // Two seeds inside one common area would show up here, as one fill would reach the other
        // seed.
        EXPECT_NE(copy.GetPixel(other.pt.x, other.pt.y), kProbe);
      }
  }
}

TEST_F(ModelPictureTest, OutputFlashesForEightSteps) {
  ModelPicture view(model, kT);
  model.Fired = 1;
  view.ShowStep(0);  // the firing step F
  EXPECT_EQ(At(view, layout.SpikePt), layout.Colors[7]);
  // Fired is cleared by hand because no StepNeuron runs here; left at 1 it would start the flash
  // again on each step.
  model.Fired = 0;
  for (int k = 1; k <= 7; ++k) {
    view.ShowStep(k);
    EXPECT_EQ(At(view, layout.SpikePt), layout.Colors[7]) << "F+" << k;
  }
  view.ShowStep(8);
  EXPECT_EQ(At(view, layout.SpikePt), kBlack);
  view.ShowStep(9);
  EXPECT_EQ(At(view, layout.SpikePt), kBlack);
  EXPECT_EQ(view.SpikeFlash(), 0);
  // A firing during the flash starts the 8 steps again.
  model.Fired = 1;
  // The flash begun at step 10 would go dark at step 18. The second firing at step 15 moves that
  // to 15 + 8 = 23, so step 22 must still be lit.
  view.ShowStep(10);
  model.Fired = 0;
  for (int k = 0; k < 4; ++k) view.ShowStep(11 + k);
  model.Fired = 1;
  view.ShowStep(15);
  model.Fired = 0;
  for (int k = 1; k <= 7; ++k) view.ShowStep(15 + k);
  EXPECT_EQ(At(view, layout.SpikePt), layout.Colors[7]);
  view.ShowStep(23);
  EXPECT_EQ(At(view, layout.SpikePt), kBlack);
}

TEST_F(ModelPictureTest, SynapseMarksLightForOneStep) {
  ModelPicture view(model, kT);
  model.InEx[5] = 1;
  model.InInh[1] = 1;  // drawn in the excitatory column, below input 13
  model.InInh[3] = 1;
  view.ShowStep(0);
  EXPECT_EQ(At(view, layout.ExSynPts[5]), kWhite);
  EXPECT_EQ(At(view, layout.ExSynPts[4]), kBlack);
  EXPECT_EQ(layout.InhSynPts[1], (TPoint{103, 220}));
  EXPECT_EQ(At(view, layout.InhSynPts[1]), layout.Colors[6]);
  EXPECT_EQ(At(view, layout.InhSynPts[2]), kBlack);
  EXPECT_EQ(At(view, layout.InhSynPts[3]), layout.Colors[6]);
  // With the flags cleared, the next step has to paint the marks black again; they do not fade by
  // themselves.
  model.InEx[5] = 0;
  model.InInh[1] = 0;
  model.InInh[3] = 0;
  view.ShowStep(1);
  EXPECT_EQ(At(view, layout.ExSynPts[5]), kBlack);
  EXPECT_EQ(At(view, layout.InhSynPts[1]), kBlack);
  EXPECT_EQ(At(view, layout.InhSynPts[3]), kBlack);
}

// SpinePot runs on through both kinds of input: 1 to 13 are excitatory, 14 is drawn as
// SpinePts[14], and 15 and 16 are drawn as InhSpinePts[1] and [2]. Four different colours make a
// mix-up of these indexes visible.
TEST_F(ModelPictureTest, SpineBoxesTakeTheirPositionsPotential) {
  ModelPicture view(model, kT);
  model.SpinePot[14] = -72;  // the first inhibitory input's spine, excitatory column
  model.SpinePot[15] = -67;
  model.SpinePot[16] = -61;
  model.SpinePot[3] = -50;
  view.ShowStep(0);
  EXPECT_EQ(At(view, layout.SpinePts[14]), layout.Colors[2]);
  EXPECT_EQ(At(view, layout.InhSpinePts[1]), layout.Colors[3]);
  EXPECT_EQ(At(view, layout.InhSpinePts[2]), layout.Colors[4]);
  EXPECT_EQ(At(view, layout.SpinePts[3]), layout.Colors[8]);
  EXPECT_EQ(At(view, layout.SpinePts[2]), layout.Colors[1]);
}

TEST_F(ModelPictureTest, SeedOutsideThePicturePaintsNothing) {
  Picture picture(ModelPicture::kWidth, ModelPicture::kHeight);
  Canvas canvas(picture);
  DrawModelPicture(model, layout, kT, canvas);
  // The outlines are drawn with the proper layout first; only the seed for the later fill is
  // moved. Calling UpdateModelPicture directly makes this possible, because the test hands in its
  // own layout.
  layout.ExSynPts[1] = {-3, 25};  // read as 65533
  model.InEx[1] = 1;
  model.InEx[2] = 1;
  const Picture before = picture;
  std::uint8_t flash = 0;
  UpdateModelPicture(model, layout, flash, canvas);
  // This is where the mark of input 1 normally sits (10 + 15 * 1 = 25), so it must be unchanged
  // although its flag is set.
  EXPECT_EQ(picture.GetPixel(103, 25), before.GetPixel(103, 25));
  EXPECT_EQ(picture.GetPixel(layout.ExSynPts[2].x, layout.ExSynPts[2].y), kWhite)
      << "the other marks are painted";
}

}  // namespace
}  // namespace vandrel
