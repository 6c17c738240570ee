/*
 * Checks the editable parameters of the model cell from the text of a field to the running cell.
 * The first tests pin the order of the table, the reading and writing of single values, and the
 * rules that bind several values together. The fixture tests then apply a whole set of values to a
 * cell in mid-run and compare it with its earlier state or with a cell built anew. The last test
 * steps cells at the ends of the ranges. A set of values is a plain array in table order, so the
 * tests address it by looking up names, and the decimal separator is passed to each call that
 * reads or words a number.
 */
#include "model/cell_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_support.h"
#include "model/stimulus.h"
#include "platform/number_format.h"

namespace vandrel {
namespace {

using test::ErrorMessage;

// The name must be one of the editable table: an unknown one gives index -1, and the expectation
// only records a failure without stopping the lookup.
const ParameterInfo& Info(const char* name) {
  const int i = EditableParameterIndex(name);
  EXPECT_GE(i, 0) << name;
  return EditableParameters()[static_cast<std::size_t>(i)];
}

// For known names only, since -1 would turn into the largest std::size_t.
std::size_t At(const char* name) { return static_cast<std::size_t>(EditableParameterIndex(name)); }

// The order of the names matters as much as their presence, because DefaultParameterValues and the
// other value sets are read by position.
TEST(CellParameters, TheTableNamesTheParametersOfTheInitialValues) {
  std::vector<std::string> editable, fixed;
  for (const ParameterInfo& p : EditableParameters()) {
    editable.push_back(p.Name);
    EXPECT_NE(*p.Explanation, '\0') << p.Name;
    EXPECT_LT(p.Low, p.High) << p.Name;
  }
  for (const ParameterInfo& p : FixedParameters()) fixed.push_back(p.Name);
  EXPECT_EQ(editable, (std::vector<std::string>{"Treshold", "KEP", "ReP", "CRefrak", "LSW", "CaMT",
                                                "Clog", "SleepC", "RSP", "EPSPd", "IPSPd"}));
  EXPECT_EQ(fixed, (std::vector<std::string>{"NE", "NI", "Blh", "Alh", "PulsH", "RYS"}));
  // Lookup is case-sensitive, and the two tables stay apart: a fixed name has no editable index
  // and an editable one is not found among the fixed.
  EXPECT_EQ(EditableParameterIndex("treshold"), -1);
  EXPECT_EQ(EditableParameterIndex("NE"), -1);
  EXPECT_NE(FindFixedParameter("RYS"), nullptr);
  EXPECT_EQ(FindFixedParameter("LSW"), nullptr);
}

TEST(CellParameters, TheDefaultsAreValidAndThoseOfSetDefaults) {
  const ParameterValues d = DefaultParameterValues();
  // In table order, so -50 is Treshold, -90 KEP, -80 ReP and the last, -2.5, IPSPd.
  EXPECT_EQ(d, (ParameterValues{-50, -90, -80, 3, 0.2, -68, 2.3026, 15, -10, 5.0, -2.5}));
  EXPECT_FALSE(FindParameterFault(d, '.'));
  TNeuron n;
  InitNeuron(n, true);
  // Reading the values back from a new cell ties the defaults here to those InitNeuron sets; a
  // change to one side alone fails.
  EXPECT_EQ(ParameterValuesOf(n), d);
}

TEST(CellParameters, FieldTextsAreReadWithinTheirRanges) {
  // A null message marks a text that must be accepted; otherwise value is not looked at.
  struct Case { const char* name; const char* text; double value; const char* message; };
  const Case cases[] = {
      {"Treshold", "-60", -60, nullptr},
      {"Treshold", " 50 ", 50, nullptr},
      {"Treshold", "51", 0, "Treshold must be a whole number from -150 to 50 mV"},
      {"Treshold", "-49.5", 0, "Treshold must be a whole number from -150 to 50 mV"},
      {"Treshold", "", 0, "Treshold must be a whole number from -150 to 50 mV"},
      {"ReP", "-141", 0, "ReP must be a whole number from -140 to 40 mV"},
      {"CRefrak", "1", 1, nullptr},
      {"CRefrak", "0", 0, "CRefrak must be a whole number from 1 to 255 steps"},
      {"CRefrak", "256", 0, "CRefrak must be a whole number from 1 to 255 steps"},
      {"SleepC", "255", 255, nullptr},
      {"SleepC", "x", 0, "SleepC must be a whole number from 1 to 255 steps"},
      {"LSW", "0", 0, nullptr},
      {"LSW", "1", 1, nullptr},
      {"LSW", ".25", 0.25, nullptr},
      {"LSW", "1.5", 0, "LSW must be a number from 0 to 1"},
      {"LSW", "-0.1", 0, "LSW must be a number from 0 to 1"},
      {"LSW", "abc", 0, "LSW must be a number from 0 to 1"},
      {"LSW", "nan", 0, "LSW must be a number from 0 to 1"},
      {"LSW", "0.2.1", 0, "LSW must be a number from 0 to 1"},
      {"Clog", "2.3026", 2.3026, nullptr},
      {"Clog", "0", 0, "Clog must be a number from 0.01 to 100"},
      {"Clog", "1e2", 100, nullptr},
      {"EPSPd", "+7.5", 7.5, nullptr},
      {"EPSPd", "0", 0, "EPSPd must be a number from 0.1 to 10 mV"},
      {"EPSPd", "inf", 0, "EPSPd must be a number from 0.1 to 10 mV"},
      {"EPSPd", "10.000001", 0, "EPSPd must be a number from 0.1 to 10 mV"},
      {"IPSPd", "-0", 0, nullptr},
      {"IPSPd", "0.1", 0, "IPSPd must be a number from -10 to 0 mV"},
  };
  for (const Case& c : cases) {
    const ParameterInfo& p = Info(c.name);
    if (c.message == nullptr) {
      EXPECT_EQ(ParseParameterValue(p, c.text, '.'), c.value) << c.name << " " << c.text;
    } else {
      EXPECT_EQ(ErrorMessage([&] { ParseParameterValue(p, c.text, '.'); }), c.message)
          << c.name << " '" << c.text << "'";
    }
  }
  // The table above cannot tell -0 from 0, as the two compare equal, so the sign bit is checked by
  // itself.
  EXPECT_FALSE(std::signbit(ParseParameterValue(Info("IPSPd"), "-0", '.')));
}

TEST(CellParameters, RealsReadInTheUsersFormToo) {
  // With a comma as the separator both forms are read, but with a point the comma form is refused,
  // as the last check shows. The bounds in a message follow the separator too: 0.01 is worded
  // 0,01.
  EXPECT_EQ(ParseParameterValue(Info("LSW"), "0,25", ','), 0.25);
  EXPECT_EQ(ParseParameterValue(Info("LSW"), "0.25", ','), 0.25);
  EXPECT_EQ(FormatParameterValue(Info("IPSPd"), -2.5, ','), "-2,5");
  EXPECT_EQ(FormatParameterValue(Info("IPSPd"), -2.5, '.'), "-2.5");
  EXPECT_EQ(ErrorMessage([] { ParseParameterValue(Info("Clog"), "x", ','); }),
            "Clog must be a number from 0,01 to 100");
  EXPECT_EQ(ErrorMessage([] { ParseParameterValue(Info("LSW"), "0,25", '.'); }),
            "LSW must be a number from 0 to 1");
}

// A real parameter holds what its saved text reads back as, so that a saved
// and reopened simulation computes with the same bits.
TEST(CellParameters, RealsKeepTheValueOfTheirSavedText) {
  // The saved text has 15 significant digits. The tie is exact in binary, being 1 + 2^-15, so
  // rounding half to even would end in 12 where 13 is expected.
  const struct { const char* text; const char* saved; } cases[] = {
      {"0.12345678901234567", "0.123456789012346"},
      // A tie in the 16th digit: the saved text rounds half away from zero.
      {"1.000030517578125", "1.00003051757813"},
      {"0.3", "0.3"},
  };
  for (const auto& c : cases) {
    const double v = ParseParameterValue(Info("Clog"), c.text, '.');
    EXPECT_EQ(FormatParameterValue(Info("Clog"), v, '.'), c.saved) << c.text;
    // Equality with v holds only if the value was already rounded to its saved text when first
    // read: a v that kept the 17 digits of the first case would come back different.
    EXPECT_EQ(ParseParameterValue(Info("Clog"), FormatParameterValue(Info("Clog"), v, ','), ','), v)
        << c.text;
  }
}

// The rule is KEP < ReP < Treshold, strictly, and in whole numbers. The range in a message is
// therefore narrowed by one from ReP: with ReP at -80, KEP may go up to -81; with ReP at -40,
// Treshold starts at -39. The triple -81, -80, -79 is the tightest that passes.
TEST(CellParameters, TheRestingPotentialLiesBetweenFloorAndThreshold) {
  struct Case { double kep, rep, treshold; const char* message; std::size_t index; };
  const Case cases[] = {
      {-90, -80, -50, nullptr, 0},
      {-81, -80, -79, nullptr, 0},
      {-70, -80, -50, "KEP must be below ReP (-80): a whole number from -150 to -81 mV", At("KEP")},
      {-80, -80, -50, "KEP must be below ReP (-80): a whole number from -150 to -81 mV", At("KEP")},
      {-90, -40, -50, "Treshold must be above ReP (-40): a whole number from -39 to 50 mV",
       At("Treshold")},
      {-90, -50, -50, "Treshold must be above ReP (-50): a whole number from -49 to 50 mV",
       At("Treshold")},
      {-150, -140, -150, "Treshold must be above ReP (-140): a whole number from -139 to 50 mV",
       At("Treshold")},
      {50, 40, 50, "KEP must be below ReP (40): a whole number from -150 to 39 mV", At("KEP")},
  };
  for (const Case& c : cases) {
    ParameterValues v = DefaultParameterValues();
    v[At("KEP")] = c.kep;
    v[At("ReP")] = c.rep;
    v[At("Treshold")] = c.treshold;
    const auto fault = FindParameterFault(v, '.');
    if (c.message == nullptr) {
      EXPECT_FALSE(fault) << c.kep << " " << c.rep << " " << c.treshold;
      continue;
    }
    // Fatal, because the next lines dereference the fault.
    ASSERT_TRUE(fault) << c.message;
    EXPECT_EQ(fault->Message, c.message);
    EXPECT_EQ(fault->Index, c.index) << c.message;
  }
}

// Faults are reported in table order, not in the order of setting: LSW comes before SleepC, and
// once LSW is valid, CRefrak comes before SleepC, which is still 0. The 2.5 lies inside 1 to 255,
// so only the rule of whole numbers refuses it.
TEST(CellParameters, TheFirstValueOutOfRangeIsNamed) {
  ParameterValues v = DefaultParameterValues();
  v[At("SleepC")] = 0;
  v[At("LSW")] = 2;
  EXPECT_EQ(ErrorMessage([&] { CheckParameterValues(v, '.'); }), "LSW must be a number from 0 to 1");
  v[At("LSW")] = 0.5;
  v[At("CRefrak")] = 2.5;  // an integer parameter holds whole numbers only
  EXPECT_EQ(ErrorMessage([&] { CheckParameterValues(v, '.'); }),
            "CRefrak must be a whole number from 1 to 255 steps");
}

// A running cell with trained memory, firings and a spike list.
class ApplyParametersTest : public ::testing::Test {
 protected:
  // The schedule is built from the cell, so the cell is initialised first. After 1200 steps the
  // run goes on until Refrak is 0, since the comparison with a fresh cell below does not copy
  // Refrak.
  ApplyParametersTest() {
    InitNeuron(cell, true);
    BuildDefaultSchedule(stim, cell);
    ApplyInitialSchedule(stim);
    for (; step < 1200; ++step) Step(cell);
    while (cell.Refrak != 0) Step(cell), ++step;
  }
  // Takes the step number from the member step but does not advance it; the caller does. The
  // spikes must be set before the cell steps on them.
  void Step(TNeuron& n) {
    InputSpikes(stim, n, step);
    StepNeuron(n);
  }
  TNeuron cell;
  Stimulus stim;
  std::int32_t step = 0;
};

TEST_F(ApplyParametersTest, TheCellRestsWithItsNewParametersAndKeepsItsHistory) {
  // Without some firings the check that the history survives would prove little.
  ASSERT_GT(cell.SpikeTimes.size(), 3u);
  const auto spikes = cell.SpikeTimes;
  const auto clock = cell.SpikeClock;
  const float soma = cell.SomaPot;
  ParameterValues v = DefaultParameterValues();
  v[At("EPSPd")] = 8;
  v[At("IPSPd")] = -4;
  v[At("ReP")] = -75;
  ApplyParameterValues(cell, v);

  EXPECT_EQ(cell.EPSPd, 8);
  EXPECT_EQ(cell.ReP, -75);
  // Sample 6 of each kernel shows the new size: 8 from EPSPd, -4 from IPSPd, and 1.6, which is 8
  // times the default LSW of 0.2.
  EXPECT_EQ(cell.ExKernel[6], 8.0f);
  EXPECT_EQ(cell.MexKernel[6], 1.6f);
  EXPECT_EQ(cell.InhKernel[6], -4.0f);
  // Inputs count from 1. Memory is cleared and the time courses are filled with the new ReP, while
  // SomaPot below keeps its value from before the change.
  for (std::int32_t i = 1; i <= cell.NE; ++i) {
    EXPECT_EQ(cell.MemVol[i], 0) << i;
    EXPECT_EQ(cell.ExTab[i][0], -75.0f) << i;
    EXPECT_EQ(cell.MexTab[i][32], -75.0f) << i;
  }
  EXPECT_EQ(cell.InhTab[3][10], -75.0f);
  EXPECT_EQ(cell.SpikeTimes, spikes);
  EXPECT_EQ(cell.SpikeClock, clock);
  EXPECT_EQ(cell.SomaPot, soma);
}

// After the change the cell computes exactly as one that had the new
// parameters from the start and the same history: no weight, time course or
// cache from the old parameters survives.
TEST_F(ApplyParametersTest, StepsAsACellBuiltWithTheNewParameters) {
  ParameterValues v = DefaultParameterValues();
  v[At("LSW")] = 0.55;
  v[At("EPSPd")] = 6.5;
  v[At("Treshold")] = -55;
  v[At("CaMT")] = -72;
  v[At("SleepC")] = 4;
  v[At("CRefrak")] = 5;
  v[At("Clog")] = 1.5;
  ApplyParameterValues(cell, v);
  const std::size_t spikesBefore = cell.SpikeTimes.size();

  TNeuron fresh;
  InitNeuron(fresh, true);
  ApplyParameterValues(fresh, v);
  // These are the fields carried over from the old cell. Any further state that
  // ApplyParameterValues keeps and a step reads must be copied here too, or the two cells drift
  // apart.
  fresh.SpikeTimes = cell.SpikeTimes;
  fresh.SpikeClock = cell.SpikeClock;
  fresh.SomaPot = cell.SomaPot;
  fresh.SpinePot = cell.SpinePot;
  fresh.InhRun = cell.InhRun;
  fresh.LastISI = cell.LastISI;
  fresh.PrevISI = cell.PrevISI;

  // Each cell needs its own stimulus, because InputSpikes moves the generators on; one shared by
  // both would be advanced twice per step.
  Stimulus copy = stim;
  for (const std::int32_t end = step + 3000; step < end; ++step) {
    InputSpikes(stim, cell, step);
    InputSpikes(copy, fresh, step);
    StepNeuron(cell);
    StepNeuron(fresh);
    // Exact equality, without tolerance, and fatal, so that the first step that differs is the one
    // reported.
    ASSERT_EQ(cell.SomaPot, fresh.SomaPot) << step;
    ASSERT_EQ(cell.SpinePot, fresh.SpinePot) << step;
    ASSERT_EQ(cell.MemVol, fresh.MemVol) << step;
    ASSERT_EQ(cell.Fired, fresh.Fired) << step;
  }
  EXPECT_EQ(cell.SpikeTimes, fresh.SpikeTimes);
  // The cell must also have fired after the change, or the comparison would miss what a firing
  // does.
  EXPECT_GT(cell.SpikeTimes.size(), spikesBefore);
}

TEST_F(ApplyParametersTest, RefusedValuesChangeNothing) {
  const TNeuron before = cell;
  ParameterValues v = DefaultParameterValues();
  // EPSPd of 9 is valid by itself and KEP of -60 is not, being above ReP. The whole set must thus
  // be checked before the first value is stored.
  v[At("EPSPd")] = 9;
  v[At("KEP")] = -60;
  EXPECT_EQ(ErrorMessage([&] { ApplyParameterValues(cell, v); }),
            "KEP must be below ReP (-80): a whole number from -150 to -81 mV");
  EXPECT_EQ(cell.EPSPd, before.EPSPd);
  EXPECT_EQ(cell.KEP, before.KEP);
  EXPECT_EQ(cell.ExTab, before.ExTab);
  EXPECT_EQ(cell.MemVol, before.MemVol);
}

// The ends of the ranges keep the model defined: every input spiking at
// every step, memory trained at every spike, the largest EPSP and the
// strongest LTP gain, over a long run.
TEST(CellParameterRanges, TheExtremesStayFinite) {
  struct Case { double epspd, ipspd, clog, lsw, crefrak, sleepc, kep, rep, treshold; };
  const Case cases[] = {
      // Firing as often as the refractory time allows, which piles up memory
      // time courses most (a firing step adds one without moving the line).
      {10, -10, 0.01, 1, 1, 1, -90, -80, -50},
      {10, -10, 0.01, 1, 1, 1, -150, -140, -139},
      // Never firing: every time course runs its full length.
      {10, 0, 0.01, 0, 255, 255, -150, -140, 50},
      {0.1, -10, 100, 1, 1, 255, -90, -80, -50},
  };
  for (const Case& c : cases) {
    // A new cell for each case, so that no memory or potential passes from one set of extremes to
    // the next.
    TNeuron n;
    InitNeuron(n, true);
    ParameterValues v = DefaultParameterValues();
    v[At("EPSPd")] = c.epspd;
    v[At("IPSPd")] = c.ipspd;
    v[At("Clog")] = c.clog;
    v[At("LSW")] = c.lsw;
    v[At("CRefrak")] = c.crefrak;
    v[At("SleepC")] = c.sleepc;
    // The same in all four cases, and no higher than the KEP, ReP or Treshold of any of them.
    v[At("CaMT")] = -150;
    v[At("KEP")] = c.kep;
    v[At("ReP")] = c.rep;
    v[At("Treshold")] = c.treshold;
    ApplyParameterValues(n, v);
    for (int step = 0; step < 40000; ++step) {
      for (std::int32_t i = 1; i <= n.NE; ++i) n.InEx[i] = 1;
      // The inhibitory inputs spike at odd steps only, the excitatory ones at every step.
      for (std::int32_t j = 1; j <= n.NI; ++j) n.InInh[j] = step % 2;
      StepNeuron(n);
      ASSERT_TRUE(std::isfinite(n.SomaPot)) << c.epspd << " step " << step;
      for (std::int32_t i = 1; i <= n.NE; ++i) {
        ASSERT_TRUE(std::isfinite(n.MemVol[i])) << c.epspd << " step " << step;
        // Checked apart from MemVol, since a finite memory does not by itself make the value
        // derived from it finite.
        ASSERT_TRUE(std::isfinite(LTPValue(n, i))) << c.epspd << " step " << step;
      }
      for (std::int32_t p = 1; p <= n.NPos; ++p) ASSERT_TRUE(std::isfinite(n.SpinePot[p]));
    }
  }
}

}  // namespace
}  // namespace vandrel
