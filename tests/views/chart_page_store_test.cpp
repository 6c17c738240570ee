#include "views/chart_page_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/color.h"
#include "test_support.h"

namespace vandrel {
namespace {

// Pages unlike each other and packing to very different sizes: a black page
// with k coloured dots, some of them runs of noise.
std::vector<Picture> Pages(std::size_t count, int width = 45, int height = 35) {
  std::vector<Picture> pages;
  std::mt19937 random(7);
  for (std::size_t k = 0; k < count; ++k) {
    Picture p(width, height);
    p.Fill(kBlack);
    const std::size_t dots = k % 97 == 0 ? std::size_t(width) * height : k % 13;
    for (std::size_t d = 0; d < dots; ++d)
      p.SetPixel(static_cast<int>(random() % width), static_cast<int>(random() % height),
                 TColor{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(k), 9});
    pages.push_back(std::move(p));
  }
  return pages;
}

class ChartPageStoreTest : public ::testing::Test {
 protected:
  void ExpectPages(const ChartPageStore& store, const std::vector<Picture>& pages,
                   const std::vector<std::size_t>& order) {
    ASSERT_EQ(store.Count(), pages.size());
    Picture got;
    for (std::size_t i : order) {
      store.UnpackInto(i, got);
      ASSERT_EQ(got, pages[i]) << "page " << i;
    }
  }
  static std::vector<std::size_t> Orders(std::size_t n) {
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;  // as a save reads them
    for (std::size_t i = n; i-- > 0;) order.push_back(i);  // paging back
    std::mt19937 random(3);
    std::vector<std::size_t> shuffled(order.begin(), order.begin() + static_cast<long>(n));
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    order.insert(order.end(), shuffled.begin(), shuffled.end());  // jumps
    return order;
  }
  test::TempDir dir;
  test::ScopedEnvironment tmp{"TMPDIR", dir.path().c_str()};
};

// Whatever the budget, from none (every page but the newest in the file) to
// all, each page reads back exactly, in any order, across the file's index
// of every 256th page.
TEST_F(ChartPageStoreTest, EveryPageReadsBackExactlyWhereverItIsKept) {
  const std::vector<Picture> pages = Pages(700);
  for (const std::size_t budget : {std::size_t{0}, std::size_t{20000}, std::size_t{1} << 30}) {
    ChartPageStore store(budget);
    for (const Picture& p : pages) store.Append(p);
    if (budget == 0) {
      EXPECT_EQ(store.SpilledPages(), 699u);
    } else if (budget == std::size_t{1} << 30) {
      EXPECT_EQ(store.SpilledPages(), 0u);
    } else {
      EXPECT_GT(store.SpilledPages(), 500u);
      EXPECT_LT(store.MemoryBytes(), 20000u + 60000u);
    }
    ExpectPages(store, pages, Orders(pages.size()));
  }
  EXPECT_TRUE(test::FileNames(dir.path()).empty());
}

TEST_F(ChartPageStoreTest, ClearedItStartsAgainEmpty) {
  const std::vector<Picture> pages = Pages(300);
  ChartPageStore store(0);
  for (const Picture& p : pages) store.Append(p);
  store.Clear();
  EXPECT_EQ(store.Count(), 0u);
  EXPECT_EQ(store.SpilledBytes(), 0u);
  const std::vector<Picture> again(pages.rbegin(), pages.rend());
  for (const Picture& p : again) store.Append(p);
  ExpectPages(store, again, Orders(again.size()));
}

// No directory for the file: the pages stay in memory, as they did without it.
TEST_F(ChartPageStoreTest, WithoutATemporaryFileThePagesStayInMemory) {
  const test::ScopedEnvironment none("TMPDIR", (dir / "missing").c_str());
  const std::vector<Picture> pages = Pages(40);
  ChartPageStore store(0);
  for (const Picture& p : pages) store.Append(p);
  EXPECT_EQ(store.SpilledPages(), 0u);
  ExpectPages(store, pages, Orders(pages.size()));
}

// A child of fork() (a Python pool's worker) that goes on adding pages reads
// the parent's pages as they were, and the parent its own.
TEST_F(ChartPageStoreTest, AChildProcessAndItsParentKeepTheirOwnPages) {
  const std::vector<Picture> pages = Pages(600);
  ChartPageStore store(0);
  for (std::size_t i = 0; i < 300; ++i) store.Append(pages[i]);
  const pid_t child = ::fork();
  if (child == 0) {
    bool fine = true;
    for (std::size_t i = 599; i >= 300; --i) store.Append(pages[i]);
    Picture got;
    for (std::size_t i = 0; i < 600 && fine; ++i) {
      store.UnpackInto(i, got);
      fine = got == pages[i < 300 ? i : 899 - i];
    }
    ::_exit(fine ? 0 : 1);
  }
  for (std::size_t i = 300; i < 600; ++i) store.Append(pages[i]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ExpectPages(store, pages, Orders(pages.size()));
}

}  // namespace
}  // namespace vandrel
