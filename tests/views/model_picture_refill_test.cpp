// The model picture leaves out the fills that would change no pixel; after
// every step of long runs it equals the picture made the plain way, every
// fill made (UpdateModelPicture on outlines of its own).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "model/neuron.h"
#include "model/stimulus.h"
#include "views/model_drawing.h"
#include "views/model_picture.h"

namespace vandrel {
namespace {

constexpr std::int32_t kT = 10;

// What happens to the cell and the picture's colours before step k.
using Colours = std::array<TColor, 14>;
using Before = std::function<void(TNeuron&, Stimulus&, Colours&, std::int32_t k, std::uint32_t& x)>;

struct RefillRun {
  std::string name;
  std::int32_t steps;
  std::function<void(Stimulus&)> schedule;
  Before before;
  std::int32_t newEvery = 0;  // New (the cell and the picture restarted) every so many steps
};

std::uint32_t Next(std::uint32_t& x) {
  x = x * 1664525u + 1013904223u;
  return x >> 8;
}

void Periodic(Stimulus&) {}
void AllRandom(Stimulus& s) {
  for (std::size_t k = 0; k < s.FreqTab().size(); ++k)
    s.SetRow(k, {TFreqItem{1, static_cast<std::int32_t>(5 + 7 * k), static_cast<std::int32_t>(60 + 20 * k)}});
}

std::vector<RefillRun> Runs() {
  auto none = [](TNeuron&, Stimulus&, Colours&, std::int32_t, std::uint32_t&) {};
  return {
      {"DefaultSchedule", 20000, Periodic, none},
      {"NewNowAndThen", 10000, Periodic, none, 1237},
      {"AllRandom", 20000, AllRandom, none},
      {"FiringAsFastAsItCan", 6000,
       [](Stimulus& s) {
         // Every input at 1000 Hz (400 Hz where the row has changes): the
         // output flash restarts again and again.
         for (std::size_t k = 0; k < s.FreqTab().size(); ++k)
           s.SetRow(k, {{0, 0, s.FreqTab()[k].size() == 1 ? 1000 : 400}});
       },
       none},
      {"InhibitionHeavyFlags", 20000, Periodic,
       [](TNeuron& n, Stimulus&, Colours&, std::int32_t, std::uint32_t& x) {
         // Flags of their own after the schedule's: inhibition most steps.
         for (int i = 1; i <= n.NE; ++i) n.InEx[i] = Next(x) % 30 == 0;
         for (int j = 1; j <= n.NI; ++j) n.InInh[j] = Next(x) % 3 == 0;
       }},
      {"ColoursChangedMidRun", 4200, Periodic,
       [](TNeuron&, Stimulus&, Colours& c, std::int32_t k, std::uint32_t&) {
         // A brush that equals its border, then a border colour that the
         // outlines do not have: the picture has to follow either way.
         if (k == 2000) c[6] = c[5];
         // (Fills then run over the whole picture: a short stretch.)
         if (k == 4000) c[13] = TColor{9, 9, 9};
       }},
  };
}

class ModelPictureRefillTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ModelPictureRefillTest, EqualsThePictureWithEveryFillAfterEveryStep) {
  const RefillRun run = Runs()[GetParam()];
  TNeuron model;
  InitNeuron(model, true);
  Stimulus stim;
  stim.Random.FixSeed(5);
  BuildDefaultSchedule(stim, model);
  run.schedule(stim);
  ApplyInitialSchedule(stim);

  ModelPicture view(model, kT);
  ModelLayout plainLayout = LayoutPicture(model, kT);
  std::uint8_t plainFlash = 0;  // the plain picture's own flash counter
  Picture plain(ModelPicture::kWidth, ModelPicture::kHeight);
  plain.Fill(kBlack);
  Canvas canvas(plain);
  DrawModelPicture(model, plainLayout, kT, canvas);
  ASSERT_TRUE(view.Image() == plain);

  std::uint32_t x = 1;
  std::size_t changedSteps = 0;
  for (std::int32_t k = 0; k < run.steps; ++k) {
    if (run.newEvery > 0 && k > 0 && k % run.newEvery == 0) {
      // New, as the simulation makes it: the cell anew, the picture restarted
      // as the outlines alone, with no flash under way.
      InitNeuron(model, false);
      view.Restart();
      plainFlash = 0;
      plain.Fill(kBlack);
      DrawModelPicture(model, plainLayout, kT, canvas);
      ASSERT_TRUE(view.Image() == plain) << "New at step " << k;
      ASSERT_EQ(view.SpikeFlash(), 0) << k;
    }
    InputSpikes(stim, model, k % 2000);
    Colours colours = plainLayout.Colors;
    run.before(model, stim, colours, k, x);
    if (colours != plainLayout.Colors) {
      view.SetColors(colours);
      plainLayout.Colors = colours;
    }
    StepNeuron(model);
    const std::uint64_t revision = view.Revision();
    view.ShowStep(k);
    UpdateModelPicture(model, plainLayout, plainFlash, canvas);
    ASSERT_TRUE(view.Image() == plain) << "step " << k;
    ASSERT_EQ(view.SpikeFlash(), plainFlash) << k;
    changedSteps += view.Revision() != revision;
  }
  EXPECT_GT(changedSteps, static_cast<std::size_t>(run.steps) / 20);  // the picture did move
  if (run.name == "FiringAsFastAsItCan") {
    EXPECT_GT(model.SpikeTimes.size(), 500u);
  }
}

INSTANTIATE_TEST_SUITE_P(LongRuns, ModelPictureRefillTest, ::testing::Range<std::size_t>(0, 6),
                         [](const ::testing::TestParamInfo<std::size_t>& info) { return Runs()[info.param].name; });

}  // namespace
}  // namespace vandrel
