/*
 * Checks how one input's schedule row is listed, edited as text and stored back. A
 * ScheduleRowEditor loads a row of the table by index, keeps its entries as sorted text pairs
 * together with a mode, and leaves the table alone until StoreInto. Validate comes before
 * StoreInto and returns a message, or nullopt when the row is acceptable. The last test carries a
 * stored row on through SetFreqTab and ApplyInitialSchedule to the spikes it produces.
 */
#include "app/schedule_editing.h"

#include <gtest/gtest.h>

#include "model/neuron.h"
#include "model/stimulus.h"

namespace vandrel {
namespace {

// InitNeuron runs first because the schedule is built with the neuron as input. The neuron is
// dropped on return; a test that goes on to spikes makes its own.
Stimulus DefaultStimulus() {
  TNeuron n;
  InitNeuron(n, true);
  Stimulus s;
  BuildDefaultSchedule(s, n);
  return s;
}

TEST(InputListTest, DefaultScheduleShowsSixteenPeriodicRows) {
  const auto list = InputListRows(DefaultStimulus().FreqTab());
  ASSERT_EQ(list.size(), 16u);
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].Input, std::to_string(i + 1));
    EXPECT_EQ(list[i].Mode, "ext");
  }
  // Each entry is written as (value,frequency) followed by two spaces, the last one included, so
  // the trailing spaces are part of the expected text.
  EXPECT_EQ(list[0].Values, "(0,22)  ");
  EXPECT_EQ(list[6].Values, "(0,25)  (800,100)  (1600,25)  ");
  EXPECT_EQ(list[8].Values, "(0,25)  (800,100)  (1600,25)  ");
  EXPECT_EQ(list[13].Values, "(0,8)  ");
}

TEST(InputListTest, LongRowsAreCutAfterThreeEntriesAndRandomRowsNamed) {
  // An entry is mode, first value, second value, with mode 0 for periodic and 1 for random. The
  // first row has four entries, one more than is shown, so "..." stands in place of (12,40).
  TFreqTab tab = {{{0, 0, 10}, {0, 5, 20}, {0, 9, 30}, {0, 12, 40}},
                  {{1, 10, 200}},
                  {{0, -5, 0}}};
  const auto list = InputListRows(tab);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Values, "(0,10)  (5,20)  (9,30)  ...");
  EXPECT_EQ(list[1].Mode, "ext random");
  EXPECT_EQ(list[1].Values, "(10,200)  ");
  EXPECT_EQ(list[2].Values, "(-5,0)  ");
}

TEST(ValidateEntryTest, EmptyFieldsThenNonNumbersAreRefused) {
  struct Case {
    const char* first;
    const char* second;
    std::optional<std::string> message;
  };
  // The empty check covers both fields before either is parsed, so "abc" with an empty partner
  // gets the fill-all message. Negative numbers and zero pass here; whether they are allowed
  // depends on the mode and is left to Validate.
  const Case cases[] = {
      {"", "", std::string(kMsgFillAll)},     {"800", "", std::string(kMsgFillAll)},
      {"", "100", std::string(kMsgFillAll)},  {"abc", "", std::string(kMsgFillAll)},
      {"x", "100", std::string(kMsgNotWhole)}, {"800", "1.5", std::string(kMsgNotWhole)},
      {"800", "100", std::nullopt},           {"-3", "0", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ValidateEntry(c.first, c.second), c.message) << c.first << "|" << c.second;
}

TEST(ScheduleRowEditorTest, LoadsTheRow) {
  TFreqTab tab = DefaultStimulus().FreqTab();
  // The default rows are all periodic, so one is made random to cover the other mode.
  tab[3] = {{1, 10, 200}};
  ScheduleRowEditor periodic(tab, 6);
  EXPECT_EQ(periodic.InputCaption(), "Input: 7");
  EXPECT_EQ(periodic.ModeText(), "ext");
  EXPECT_EQ(periodic.Captions(), (ColumnCaptions{"Step", "Frequency"}));
  EXPECT_EQ(periodic.Entries(),
            (std::vector<EntryTexts>{{"0", "25"}, {"800", "100"}, {"1600", "25"}}));

  ScheduleRowEditor random(tab, 3);
  EXPECT_EQ(random.InputCaption(), "Input: 4");
  EXPECT_EQ(random.ModeText(), "ext random");
  EXPECT_EQ(random.Captions(), (ColumnCaptions{"Low", "High"}));
  EXPECT_EQ(random.Entries(), (std::vector<EntryTexts>{{"10", "200"}}));
  EXPECT_EQ(ScheduleRowEditor::ModeItems(), (std::vector<std::string>{"ext", "ext random", "net"}));
}

TEST(ScheduleRowEditorTest, SetModeSwitchesCaptionsOnlyForTheTwoNamedModes) {
  TFreqTab tab = DefaultStimulus().FreqTab();
  ScheduleRowEditor e(tab, 0);
  e.SetMode("ext random");
  EXPECT_EQ(e.Captions(), (ColumnCaptions{"Low", "High"}));
  e.SetMode("net");
  // net keeps whatever captions were there before, so the result depends on the previous mode: Low
  // and High remain only because "ext random" was set first.
  EXPECT_EQ(e.Captions(), (ColumnCaptions{"Low", "High"}));
  e.SetMode("Ext");  // exact, case-sensitive
  EXPECT_EQ(e.Captions(), (ColumnCaptions{"Low", "High"}));
  e.SetMode("ext");
  EXPECT_EQ(e.Captions(), (ColumnCaptions{"Step", "Frequency"}));
  // Changing the mode back and forth leaves the entries untouched; only their captions change.
  EXPECT_EQ(e.Entries(), (std::vector<EntryTexts>{{"0", "22"}}));
  EXPECT_EQ(EntryLabelsForMode("ext random"), (ColumnCaptions{"Low", "High"}));
  // Unlike Captions, this depends on the given mode alone, so net gets the periodic labels, here
  // with colons.
  EXPECT_EQ(EntryLabelsForMode("net"), (ColumnCaptions{"Step:", "Frequency:"}));
}

TEST(ScheduleRowEditorTest, ListStaysSortedByIntegerValueAndEqualValuesKeepArrivalOrder) {
  TFreqTab tab = {{{0, 0, 25}}};
  ScheduleRowEditor e(tab, 0);
  // The editor starts with the row it loaded, so index 0 is removed to begin from an empty list.
  e.Remove({0});
  EXPECT_EQ(e.InsertSorted({"800", "100"}), 0u);
  EXPECT_EQ(e.InsertSorted({"0", "25"}), 0u);
  EXPECT_EQ(e.InsertSorted({"90", "1"}), 1u);      // 90 < 800 although "90" > "800" as text
  EXPECT_EQ(e.InsertSorted({"-4", "2"}), 0u);
  EXPECT_EQ(e.InsertSorted({"+90", "2"}), 3u);     // equal to 90: after it
  // The text is kept as typed while the order uses its value: "090" counts as 90, goes after the
  // two entries already equal to it and stays "090" in the list.
  EXPECT_EQ(e.InsertSorted({"090", "3"}), 4u);
  EXPECT_EQ(e.Entries(), (std::vector<EntryTexts>{{"-4", "2"}, {"0", "25"}, {"90", "1"},
                                                {"+90", "2"}, {"090", "3"}, {"800", "100"}}));
  EXPECT_EQ(CompareEntries({"5", ""}, {"10", ""}), -1);
  EXPECT_EQ(CompareEntries({"10", ""}, {"5", ""}), 1);
  EXPECT_EQ(CompareEntries({"05", ""}, {"5", ""}), 0);
}

TEST(ScheduleRowEditorTest, RemoveDeletesExactlyTheListedEntries) {
  TFreqTab tab = {{{0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}}};
  ScheduleRowEditor e(tab, 0);
  e.Remove({});
  EXPECT_EQ(e.Entries().size(), 5u);
  // The indices refer to the list before the call and may come in any order. Erasing them one
  // after another as given would shift the later ones: after 4 and 0, index 2 would hit step 3 and
  // leave steps 1 and 2 instead of 1 and 3.
  e.Remove({4, 0, 2});
  EXPECT_EQ(e.Entries(), (std::vector<EntryTexts>{{"1", "2"}, {"3", "4"}}));
}

TEST(ScheduleRowEditorTest, ReplaceEditsAnEntryInPlaceAndKeepsTheListSorted) {
  struct Case {
    const char* name;
    std::size_t index;
    EntryTexts entry;
    std::size_t at;
    std::vector<EntryTexts> entries;
  };
  // Two entries at step 800: the first in row order is the one applied.
  const std::vector<EntryTexts> start = {{"0", "25"}, {"800", "100"}, {"800", "50"}, {"1600", "25"}};
  // An entry keeps its place while its value is unchanged; otherwise it is taken out and inserted
  // again. In the first case, reinserting would put 800 behind its equal at index 2 and change
  // which of the two is applied. In the third, taking out index 0 leaves 800, 800, 1600, so 900
  // lands at 2.
  const Case cases[] = {
      {"frequency only", 1, {"800", "90"}, 1,
       {{"0", "25"}, {"800", "90"}, {"800", "50"}, {"1600", "25"}}},
      {"same value, other text", 2, {"0800", "50"}, 2,
       {{"0", "25"}, {"800", "100"}, {"0800", "50"}, {"1600", "25"}}},
      {"later step moves behind", 0, {"900", "25"}, 2,
       {{"800", "100"}, {"800", "50"}, {"900", "25"}, {"1600", "25"}}},
      {"onto an equal step goes after it", 3, {"800", "10"}, 3,
       {{"0", "25"}, {"800", "100"}, {"800", "50"}, {"800", "10"}}},
      {"not a number sorts as 0", 1, {"x", "1"}, 1,
       {{"0", "25"}, {"x", "1"}, {"800", "50"}, {"1600", "25"}}},
  };
  for (const Case& c : cases) {
    TFreqTab tab = {{{0, 0, 1}}};
    ScheduleRowEditor e(tab, 0);
    e.Remove({0});
    for (const EntryTexts& r : start) e.InsertSorted(r);
    EXPECT_EQ(e.Replace(c.index, c.entry), c.at) << c.name;
    EXPECT_EQ(e.Entries(), c.entries) << c.name;
  }
  TFreqTab tab = {{{0, 0, 1}}};
  ScheduleRowEditor e(tab, 0);
  // The list has one entry, so index 1 is the first one out of range.
  EXPECT_THROW(e.Replace(1, {"1", "1"}), std::out_of_range);
}

TEST(ScheduleRowEditorTest, StoredCountIsEveryEntryForExtAndTheFirstOtherwise) {
  TFreqTab tab = {{{0, 0, 25}, {0, 800, 100}, {0, 1600, 25}}};
  ScheduleRowEditor e(tab, 0);
  EXPECT_EQ(e.StoredCount(), 3u);
  // Every mode other than "ext", even free text such as "typed", stores a single entry, the first
  // in sorted order.
  for (const char* mode : {"ext random", "net", "typed"}) {
    e.SetMode(mode);
    EXPECT_EQ(e.StoredCount(), 1u) << mode;
  }
  e.Remove({0, 1, 2});
  EXPECT_EQ(e.StoredCount(), 0u);
  e.SetMode("ext");
  EXPECT_EQ(e.StoredCount(), 0u);
}

TEST(ScheduleRowEditorTest, MutedMeansPeriodicWithEveryFrequencyZero) {
  struct Case {
    TFreqRow row;
    const char* mode;  // set after loading, or null
    bool muted;
  };
  const Case cases[] = {
      {{{0, 0, 0}}, nullptr, true},
      {{{0, 0, 0}, {0, 800, 0}, {0, 1600, 0}}, nullptr, true},
      {{{0, 0, 0}, {0, 800, 100}}, nullptr, false},
      {{{0, 0, 25}}, nullptr, false},
      {{{0, 0, 0}}, "ext random", false},  // a random input with 0 Hz is refused, not silent
      {{{0, 0, 0}}, "net", false},
      {{{1, 10, 200}}, nullptr, false},
      {{{1, 10, 200}}, "ext", false},
  };
  for (const Case& c : cases) {
    const TFreqTab tab = {c.row};
    ScheduleRowEditor e(tab, 0);
    if (c.mode) e.SetMode(c.mode);
    EXPECT_EQ(e.Muted(), c.muted) << c.row.size() << " " << (c.mode ? c.mode : "");
  }
  TFreqTab tab = {{{0, 0, 0}}};
  ScheduleRowEditor empty(tab, 0);
  empty.Remove({0});
  // A list without entries does not count as muted, although no frequency in it differs from zero.
  EXPECT_FALSE(empty.Muted());
  ScheduleRowEditor texts(tab, 0);
  texts.Replace(0, {"0", "+0"});
  EXPECT_TRUE(texts.Muted());
  // Text that is no number counts as 0 when sorting, but not here: "+0" mutes the row and "zero"
  // does not.
  texts.Replace(0, {"0", "zero"});
  EXPECT_FALSE(texts.Muted());
}

TEST(ScheduleRowEditorTest, MuteStoresOneSilentPeriodicEntryWhateverTheRowWas) {
  TFreqTab tab = DefaultStimulus().FreqTab();
  tab[3] = {{1, 10, 200}};
  const TFreqTab before = tab;
  // Row 6 is periodic with three entries and row 3 is random, so Mute has to drop entries in one
  // case and change the mode in the other.
  for (std::size_t k : {std::size_t{6}, std::size_t{3}}) {
    ScheduleRowEditor e(tab, k);
    e.Mute();
    EXPECT_TRUE(e.Muted());
    EXPECT_EQ(e.ModeText(), "ext");
    EXPECT_EQ(e.Captions(), (ColumnCaptions{"Step", "Frequency"}));
    // Validate returns an optional message, so false means the row is accepted.
    ASSERT_FALSE(e.Validate());
    TFreqTab stored = before;
    e.StoreInto(stored);
    EXPECT_EQ(stored[k], (TFreqRow{{0, 0, 0}}));
    for (std::size_t j = 0; j < stored.size(); ++j) {
      if (j != k) {
        EXPECT_EQ(stored[j], before[j]);
      }
    }
  }
}

// The OK check of the per-input editor with the row it would store.
struct OkCase {
  // Becomes the suffix of the generated test name, so it must be unique and hold only letters and
  // digits.
  const char* name;
  const char* mode;
  // In order of arrival; the test inserts them one by one and the editor sorts them.
  std::vector<EntryTexts> rows;
  std::optional<std::string> message;
  TFreqRow stored;  // when accepted
};

class ScheduleRowEditorValidateTest : public ::testing::TestWithParam<OkCase> {};

TEST_P(ScheduleRowEditorValidateTest, ChecksAndStores) {
  const OkCase& c = GetParam();
  TFreqTab tab = DefaultStimulus().FreqTab();
  const TFreqTab before = tab;
  ScheduleRowEditor e(tab, 2);
  e.Remove({0});
  for (const auto& r : c.rows) e.InsertSorted(r);
  e.SetMode(c.mode);
  EXPECT_EQ(e.Validate(), c.message);
  // A refused row has nothing to store, so StoreInto is reached only after Validate has accepted
  // the entries.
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

// The expected messages also fix the order of the checks. (5,0) has its low above its high but
// reports the zero, and (5,-50) reports the negative value. For net only the first sorted entry
// counts, so the zero in (40,0) passes behind (30,60). Periodic rows may hold zero and negative
// values, and equal bounds such as (20,20) are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleRowEditorValidateTest,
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

TEST(ScheduleRowEditorTest, StoredPeriodicRowTakesEffectAtItsStepsAndZeroSilences) {
  Stimulus s = DefaultStimulus();
  TNeuron n;
  InitNeuron(n, true);
  ScheduleRowEditor e(s.FreqTab(), 0);
  e.Remove({0});
  e.InsertSorted({"10", "0"});   // silent from step 10
  e.InsertSorted({"0", "100"});  // interval 20 from the start
  ASSERT_FALSE(e.Validate());
  TFreqTab tab = s.FreqTab();
  e.StoreInto(tab);
  s.SetFreqTab(std::move(tab));
  // Has to follow SetFreqTab, so that the entries in force from the start are those of the edited
  // table.
  ApplyInitialSchedule(s);
  std::vector<int> fired;
  for (int step = 0; step < 60; ++step) {
    InputSpikes(s, n, step);
    // InEx counts inputs from 1, so element 1 belongs to row 0. At an interval of 20 the spikes
    // would fall at 0, 20 and 40; the zero frequency from step 10 leaves only the first.
    if (n.InEx[1]) fired.push_back(step);
  }
  EXPECT_EQ(fired, (std::vector<int>{0}));
}

}  // namespace
}  // namespace vandrel
