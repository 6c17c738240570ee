#include "app/run_fit.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace vandrel {
namespace {

// 30,000,000 steps: 66,519 pages, 545,868,648 bytes in memory at 8 KB a page
// and two plain pages; saved, 473,254 bytes a page and the text files.
TEST(RunFit, RefusesWithTheFiguresWhatTheRoomCannotHold) {
  Simulation sim;
  const std::optional<std::string> base = "db";
  EXPECT_EQ(test::ErrorMessage([&] { CheckRunFits(sim, 30000000, base, true, {1, 1 << 20}); }),
            "(no error)")
      << "without the linear chart a run needs no room of its own";
  sim.OpenView(ViewKind::Linear);
  const RunNeeds needs = NeedsOf(sim, 30000000, true);
  EXPECT_EQ(needs.Pages, 66519u);
  // The packed pages beyond the store's 8 MiB go to the temporary file; the
  // last page and the one shown stay plain.
  EXPECT_EQ(needs.MemoryBytes, 8388608u + 2 * 472500u);
  EXPECT_EQ(NeedsOf(sim, 451 * 100, true).MemoryBytes, 101 * 8192u + 2 * 472500u);
  EXPECT_EQ(needs.SaveBytes, 66519ull * 473254u + 65536u);
  EXPECT_EQ(NeedsOf(sim, 30000000, false).SaveBytes, 65536u);
  struct Case {
    std::optional<std::string> base;
    bool saveLinear;
    Room room;
    std::string message;
  };
  const Case cases[] = {
      {base, true, {9333608, needs.SaveBytes}, "(no error)"},
      {base, true, {std::nullopt, std::nullopt}, "(no error)"},
      {std::nullopt, true, {600000000, 0}, "(no error)"},
      {base, false, {600000000, 70000}, "(no error)"},
      {base, true, {9333607, std::nullopt},
       "30000000 steps make 66519 linear chart pages, about 10 MB in memory, more than the 9 MB "
       "available"},
      {base, true, {std::nullopt, 10000000000},
       "30000000 steps make 66519 linear chart pages to save, about 31481 MB, more than the 10000 MB "
       "free for db"},
      {base, false, {std::nullopt, 1000}, "the save needs about 1 MB, more than the 0 MB free for db"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(test::ErrorMessage([&] { CheckRunFits(sim, 30000000, c.base, c.saveLinear, c.room); }),
              c.message);
}

}  // namespace
}  // namespace vandrel
