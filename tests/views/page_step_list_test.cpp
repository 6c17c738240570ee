/*
 * Appends page ranges to a PageStepList and reads them back by index, comparing with a plain
 * vector. The list is built with the distance between page starts, here 451, and must return
 * irregular and empty entries just as they were given. A second test limits the memory that a long
 * regular run may take.
 */
#include "views/page_step_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace vandrel {
namespace {

using Range = std::optional<PageStepRange>;

// Ranges as charts make them: a run from step 0, one opened late, pages
// without steps, odd steps of a test, and ranges near the last step there is.
TEST(PageStepList, GivesBackEveryRangeAsAPlainListWould) {
  std::vector<std::vector<Range>> cases;
  std::vector<Range> run;
  // Pages start 451 steps apart but hold 450 steps: 0 to 449, then 451 to 900, so step 450 is in
  // no range.
  for (std::int32_t p = 0; p < 50; ++p) run.push_back(PageStepRange{451 * p, 451 * p + 449});
  cases.push_back(run);
  std::vector<Range> late = {PageStepRange{1000, 1351}};
  for (std::int32_t p = 0; p < 5; ++p) late.push_back(PageStepRange{1353 + 451 * p, 1802 + 451 * p});
  late.push_back(PageStepRange{5000, 5000});
  late.push_back(PageStepRange{5451, 5451});
  cases.push_back(late);
  cases.push_back({std::nullopt, std::nullopt, PageStepRange{1, 2}, std::nullopt, PageStepRange{452, 453},
                   PageStepRange{903, 904}, std::nullopt});
  // The second range ends at the largest 32-bit value; adding 451 to its start would overflow, and
  // the list must still take the range after it.
  cases.push_back({PageStepRange{INT32_MAX - 451 - 449, INT32_MAX - 451},
                   PageStepRange{INT32_MAX - 449, INT32_MAX}, PageStepRange{0, 0}});
  for (std::size_t c = 0; c < cases.size(); ++c) {
    PageStepList list(451);
    for (const Range& r : cases[c]) list.Append(r);
    ASSERT_EQ(list.Count(), cases[c].size()) << c;
    for (std::size_t i = 0; i < cases[c].size(); ++i) EXPECT_EQ(list.At(i), cases[c][i]) << c << " " << i;
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
  }
}

TEST(PageStepList, ARunOfAnyLengthTakesAFewBytes) {
  PageStepList list(451);
  list.Append(PageStepRange{7, 449});  // opened at step 7
  // The last range ends at 1803999998, which still fits 32 bits.
  for (std::int32_t p = 1; p < 4000000; ++p) list.Append(PageStepRange{451 * p, 451 * p + 449});
  // Even at 8 bytes a range, separate storage would need 32 million bytes, so the run has to be
  // held in a shorter form.
  EXPECT_LE(list.MemoryBytes(), 256u);
  EXPECT_EQ(list.At(0), (PageStepRange{7, 449}));
  EXPECT_EQ(list.At(3999999), (PageStepRange{451 * 3999999, 451 * 3999999 + 449}));
}

}  // namespace
}  // namespace vandrel
