/*
 * Checks how an input's schedule is listed, edited, validated and written back. FillList renders
 * the whole table, while FreqEditor works on the one row given by its zero-based index. Edits go
 * through AddRow, RemoveRows and ModeChange; CheckOK then judges the list, and StoreInto follows
 * once it is accepted. A table entry is a random flag, then a step and a frequency when the flag
 * is 0, or a low and a high bound when it is 1.
 */
#include "app/frequency_editing.h"

#include <gtest/gtest.h>

#include "model/neuron.h"
#include "model/stimulus.h"

namespace vandrel {
namespace {

Stimulus DefaultStimulus() {
  TNeuron n;
  InitNeuron(n, true);
  Stimulus s;
  BuildDefaultSchedule(s, n);
  return s;
}

// Table rows count from 0 and the Input column from 1, so list[6] is input 7. Its three entries
// start at steps 0, 800 and 1600, and each ends in two spaces, the last one too.
TEST(FrequencyListTest, DefaultScheduleShowsSixteenPeriodicRows) {
  const auto list = FillList(DefaultStimulus().FreqTab);
  ASSERT_EQ(list.size(), 16u);
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].Input, std::to_string(i + 1));
    EXPECT_EQ(list[i].Mode, "ext");
  }
  EXPECT_EQ(list[0].Values, "(0,22)  ");
  EXPECT_EQ(list[6].Values, "(0,25)  (800,100)  (1600,25)  ");
  EXPECT_EQ(list[8].Values, "(0,25)  (800,100)  (1600,25)  ");
  EXPECT_EQ(list[13].Values, "(0,8)  ");
}

TEST(FrequencyListTest, LongRowsAreCutAfterThreeEntriesAndRandomRowsNamed) {
  TFreqTab tab = {{{0, 0, 10}, {0, 5, 20}, {0, 9, 30}, {0, 12, 40}},
                  {{1, 10, 200}},
                  {{0, -5, 0}}};
  const auto list = FillList(tab);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Values, "(0,10)  (5,20)  (9,30)  ...");
  EXPECT_EQ(list[1].Mode, "ext random");
  EXPECT_EQ(list[1].Values, "(10,200)  ");
  EXPECT_EQ(list[2].Values, "(-5,0)  ");
}

// Both fields are checked for emptiness before either is read as a number, so "abc" beside an
// empty field gets the fill-all message. Zero and negative values pass here; limits that depend on
// the mode are left to CheckOK.
TEST(InsertDialogTest, EmptyFieldsThenNonNumbersAreRefused) {
  struct Case {
    const char* first;
    const char* second;
    std::optional<std::string> message;
  };
  const Case cases[] = {
      {"", "", std::string(kMsgFillAll)},     {"800", "", std::string(kMsgFillAll)},
      {"", "100", std::string(kMsgFillAll)},  {"abc", "", std::string(kMsgFillAll)},
      {"x", "100", std::string(kMsgNotWhole)}, {"800", "1.5", std::string(kMsgNotWhole)},
      {"800", "100", std::nullopt},           {"-3", "0", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckInsertedValues(c.first, c.second), c.message) << c.first << "|" << c.second;
}

TEST(FreqEditorTest, FormShowFillsFromTheRow) {
  TFreqTab tab = DefaultStimulus().FreqTab;
  tab[3] = {{1, 10, 200}};
  FreqEditor periodic(tab, 6);
  EXPECT_EQ(periodic.InputCaption(), "Input: 7");
  EXPECT_EQ(periodic.ModeText(), "ext");
  EXPECT_EQ(periodic.Captions(), (ColumnCaptions{"Step", "Frequency"}));
  EXPECT_EQ(periodic.Rows(),
            (std::vector<FreqListRow>{{"0", "25"}, {"800", "100"}, {"1600", "25"}}));

  FreqEditor random(tab, 3);
  EXPECT_EQ(random.InputCaption(), "Input: 4");
  EXPECT_EQ(random.ModeText(), "ext random");
  EXPECT_EQ(random.Captions(), (ColumnCaptions{"Low", "High"}));
  EXPECT_EQ(random.Rows(), (std::vector<FreqListRow>{{"10", "200"}}));
  EXPECT_EQ(FreqEditor::ModeItems(), (std::vector<std::string>{"ext", "ext random", "net"}));
}

// A name other than "ext" or "ext random" leaves the captions of the mode before, so "net" still
// shows Low and High here. InsertLabelsForMode has no earlier state to keep and gives "net" the
// step labels.
TEST(FreqEditorTest, ModeChangeSwitchesCaptionsOnlyForTheTwoNamedModes) {
  TFreqTab tab = DefaultStimulus().FreqTab;
  FreqEditor e(tab, 0);
  e.ModeChange("ext random");
  EXPECT_EQ(e.Captions(), (ColumnCaptions{"Low", "High"}));
  e.ModeChange("net");
  EXPECT_EQ(e.Captions(), (ColumnCaptions{"Low", "High"}));
  e.ModeChange("Ext");  // exact, case-sensitive
  EXPECT_EQ(e.Captions(), (ColumnCaptions{"Low", "High"}));
  e.ModeChange("ext");
  EXPECT_EQ(e.Captions(), (ColumnCaptions{"Step", "Frequency"}));
  EXPECT_EQ(e.Rows(), (std::vector<FreqListRow>{{"0", "22"}}));
  EXPECT_EQ(InsertLabelsForMode("ext random"), (ColumnCaptions{"Low", "High"}));
  EXPECT_EQ(InsertLabelsForMode("net"), (ColumnCaptions{"Step:", "Frequency:"}));
}

TEST(FreqEditorTest, ListStaysSortedByIntegerValueAndEqualValuesKeepArrivalOrder) {
  TFreqTab tab = {{{0, 0, 25}}};
  FreqEditor e(tab, 0);
  // The row is emptied first so that the indexes returned by AddRow depend on the added rows
  // alone. With -4, 0, 90 and 800 listed, "+90" equals 90 and goes after it at index 3, and "090"
  // then lands at 4.
  e.RemoveRows({0});
  EXPECT_EQ(e.AddRow({"800", "100"}), 0u);
  EXPECT_EQ(e.AddRow({"0", "25"}), 0u);
  EXPECT_EQ(e.AddRow({"90", "1"}), 1u);      // 90 < 800 although "90" > "800" as text
  EXPECT_EQ(e.AddRow({"-4", "2"}), 0u);
  EXPECT_EQ(e.AddRow({"+90", "2"}), 3u);     // equal to 90: after it
  EXPECT_EQ(e.AddRow({"090", "3"}), 4u);
  EXPECT_EQ(e.Rows(), (std::vector<FreqListRow>{{"-4", "2"}, {"0", "25"}, {"90", "1"},
                                                {"+90", "2"}, {"090", "3"}, {"800", "100"}}));
  EXPECT_EQ(ListView1Compare({"5", ""}, {"10", ""}), -1);
  EXPECT_EQ(ListView1Compare({"10", ""}, {"5", ""}), 1);
  EXPECT_EQ(ListView1Compare({"05", ""}, {"5", ""}), 0);
}

TEST(FreqEditorTest, RemoveDeletesExactlyTheSelectedRows) {
  TFreqTab tab = {{{0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}}};
  FreqEditor e(tab, 0);
  e.RemoveRows({});
  EXPECT_EQ(e.Rows().size(), 5u);
  // Indexes refer to the list before the call and need not be sorted. Taken one after another as
  // given, 4 and 0 would leave steps 1, 2 and 3, and index 2 would then remove step 3 instead of
  // step 2.
  e.RemoveRows({4, 0, 2});
  EXPECT_EQ(e.Rows(), (std::vector<FreqListRow>{{"1", "2"}, {"3", "4"}}));
}

// The OK check of the per-input editor with the row it would store.
struct OkCase {
  const char* name;
  const char* mode;
  std::vector<FreqListRow> rows;
  std::optional<std::string> message;
  TFreqRow stored;  // when accepted
};

class FreqEditorOkTest : public ::testing::TestWithParam<OkCase> {};

TEST_P(FreqEditorOkTest, ChecksAndStores) {
  const OkCase& c = GetParam();
  TFreqTab tab = DefaultStimulus().FreqTab;
  const TFreqTab before = tab;
  FreqEditor e(tab, 2);
  // The default entry has to go first, or it would be sorted in among the case's rows and could be
  // stored with them.
  e.RemoveRows({0});
  for (const auto& r : c.rows) e.AddRow(r);
  e.ModeChange(c.mode);
  EXPECT_EQ(e.CheckOK(), c.message);
  if (c.message) return;
  e.StoreInto(tab);
  EXPECT_EQ(tab[2], c.stored);
  for (std::size_t k = 0; k < tab.size(); ++k) {
    if (k != 2) {
      EXPECT_EQ(tab[k], before[k]);
    }
  }
}

const std::string kEmpty = kMsgEmptyList, kZero = kMsgZeroValue, kNeg = kMsgNegative,
                  kLowHigh = kMsgLowAboveHigh;

// Only "ext" stores the whole sorted list; the other modes store its first row with the random
// flag, so {20,100} and {5,50} become {1,5,50}. For "net" a zero in the unstored row {40,0} is not
// refused. The messages have an order: {5,0} is reported as a zero and {5,-50} as a negative,
// although both also have low above high. "ext" takes zeros and negatives.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreqEditorOkTest,
    ::testing::Values(
        OkCase{"ExtSortedOutOfOrderInput", "ext", {{"800", "100"}, {"0", "25"}}, std::nullopt,
               {{0, 0, 25}, {0, 800, 100}}},
        OkCase{"ExtKeepsZeroFrequency", "ext", {{"0", "0"}, {"-10", "-5"}}, std::nullopt,
               {{0, -10, -5}, {0, 0, 0}}},
        OkCase{"RandomKeepsSmallestFirstValue", "ext random", {{"20", "100"}, {"5", "50"}},
               std::nullopt, {{1, 5, 50}}},
        OkCase{"NetStoredAsRandom", "net", {{"30", "60"}, {"40", "0"}}, std::nullopt,
               {{1, 30, 60}}},
        OkCase{"TypedModeStoredAsRandom", "whatever", {{"7", "7"}}, std::nullopt, {{1, 7, 7}}},
        OkCase{"RandomToExtKeepsColumns", "ext", {{"10", "200"}}, std::nullopt, {{0, 10, 200}}},
        OkCase{"EmptyExt", "ext", {}, kEmpty, {}},
        OkCase{"EmptyRandomShowsOnlyFirstMessage", "ext random", {}, kEmpty, {}},
        OkCase{"RandomZeroInAnyRow", "ext random", {{"5", "50"}, {"0", "60"}}, kZero, {}},
        OkCase{"RandomZeroHigh", "ext random", {{"5", "0"}}, kZero, {}},
        OkCase{"NetZeroInStoredRow", "net", {{"0", "50"}}, kZero, {}},
        OkCase{"RandomNegative", "ext random", {{"-5", "50"}}, kNeg, {}},
        OkCase{"NetNegativeHigh", "net", {{"5", "-50"}}, kNeg, {}},
        OkCase{"RandomLowAboveHigh", "ext random", {{"200", "10"}}, kLowHigh, {}},
        OkCase{"NetLowAboveHigh", "net", {{"60", "30"}}, kLowHigh, {}},
        OkCase{"RandomEqualBounds", "ext random", {{"20", "20"}}, std::nullopt, {{1, 20, 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FreqEditorTest, StoredPeriodicRowTakesEffectAtItsStepsAndZeroSilences) {
  Stimulus s = DefaultStimulus();
  TNeuron n;
  InitNeuron(n, true);
  FreqEditor e(s.FreqTab, 0);
  e.RemoveRows({0});
  e.AddRow({"10", "0"});   // silent from step 10
  e.AddRow({"0", "100"});  // interval 20 from the start
  ASSERT_FALSE(e.CheckOK());
  e.StoreInto(s.FreqTab);
  // Applied after the store so that the run starts from the edited row. An interval of 20 would
  // give spikes at 0, 20 and 40, but the zero entry takes over at step 10, so only the one at 0 is
  // left. Row 0 of the table drives InEx[1].
  ApplyInitialSchedule(s);
  std::vector<int> fired;
  for (int step = 0; step < 60; ++step) {
    InputSpikes(s, n, step);
    if (n.InEx[1]) fired.push_back(step);
  }
  EXPECT_EQ(fired, (std::vector<int>{0}));
}

}  // namespace
}  // namespace vandrel
