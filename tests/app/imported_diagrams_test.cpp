/*
 * Checks how saved diagram files are matched to chart pages and shown together with the current
 * page. PageNumberOf reads a page number from the file name, OrderByPageNumber sorts by it, and
 * Load gives a numbered file its own page and the unnumbered ones the pages left free. ForPage
 * then returns the picture for a page or null, and ComposeWithImported merges such a picture with
 * the page. A Load that throws leaves the earlier set in place.
 */
#include "app/imported_diagrams.h"

#include <gtest/gtest.h>

#include "platform/bmp.h"
#include "platform/color.h"
#include "platform/error.h"
#include "test_support.h"

namespace vandrel {
namespace {

// Page 2 comes before 10 because the numbers are compared, not the text, and names without a
// number go last.
TEST(ImportedDiagramsTest, FilesGoInPageOrder) {
  EXPECT_EQ(
      OrderByPageNumber({"/a/run_10.bmp", "/a/run_2.bmp", "/a/notes.bmp", "/b/run_0.bmp", "x_1"}),
      (std::vector<std::string>{"/b/run_0.bmp", "x_1", "/a/run_2.bmp", "/a/run_10.bmp",
                                "/a/notes.bmp"}));
  // A directory's underscore does not count; equal numbers sort by name.
  EXPECT_EQ(OrderByPageNumber({"/d_9/b_1.bmp", "/d_1/a_1.bmp", "/d_3/z.bmp"}),
            (std::vector<std::string>{"/d_1/a_1.bmp", "/d_9/b_1.bmp", "/d_3/z.bmp"}));
}

// Only digits may stand between the last underscore and the extension, so "run_5a" and "run_" have
// no number and "run_2_10" gives 10. Leading zeros are accepted; the ten-digit number counts as
// none.
TEST(ImportedDiagramsTest, PageNumberIsTheNumberAfterTheLastUnderscoreOfTheName) {
  struct Case {
    const char* path;
    std::optional<std::size_t> page;
  } const cases[] = {
      {"/a/diag_5.bmp", 5},    {"diag_0.bmp", 0},          {"x_1", 1},
      {"/a/run_2_10.bmp", 10}, {"/d_7/chart.bmp", {}},     {"run_.bmp", {}},
      {"run_5a.bmp", {}},      {"run_1234567890.bmp", {}}, {"run_007.bmp", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(PageNumberOf(c.path), c.page) << c.path;
}

TEST(ImportedDiagramsTest, ASingleFileGoesWithThePageItsNameNumbers) {
  const test::TempDir dir;
  Picture five(2, 2);
  five.Fill(kRed);
  SaveBmp(five, dir / "diag_5.bmp");
  ImportedDiagrams imported;
  imported.Load({dir / "diag_5.bmp"});
  ASSERT_EQ(imported.Count(), 1u);
  // The single file is no fallback for other pages, not even for page 0, although it is the first
  // one loaded.
  for (std::size_t page : {0u, 1u, 4u, 6u}) EXPECT_EQ(imported.ForPage(page), nullptr) << page;
  ASSERT_NE(imported.ForPage(5), nullptr);
  EXPECT_EQ(*imported.ForPage(5), five);
  ASSERT_EQ(imported.Files().size(), 1u);
  EXPECT_EQ(imported.Files()[0].Page, 5u);
}

TEST(ImportedDiagramsTest, UnnumberedFilesTakeTheFreePagesInNameOrder) {
  const test::TempDir dir;
  for (const char* name : {"b.bmp", "a.bmp", "run_0.bmp", "run_2.bmp"}) {
    Picture p(1, 1);
    SaveBmp(p, dir / name);
  }
  ImportedDiagrams imported;
  // The order of the arguments does not matter: run_0 and run_2 hold pages 0 and 2 by their
  // numbers, so a takes the free page 1 and b takes page 3.
  imported.Load({dir / "b.bmp", dir / "run_2.bmp", dir / "a.bmp", dir / "run_0.bmp"});
  std::vector<std::pair<std::size_t, std::string>> got;
  for (const auto& f : imported.Files()) got.emplace_back(f.Page, f.File);
  EXPECT_EQ(
      got,
      (std::vector<std::pair<std::size_t, std::string>>{
          {0, dir / "run_0.bmp"}, {1, dir / "a.bmp"}, {2, dir / "run_2.bmp"}, {3, dir / "b.bmp"}}));
}

TEST(ImportedDiagramsTest, TwoFilesForOnePageAreRefusedAndTheEarlierSetStays) {
  const test::TempDir dir;
  Picture p(1, 1);
  for (const char* name : {"old_1.bmp", "new_1.bmp", "keep_4.bmp"}) SaveBmp(p, dir / name);
  ImportedDiagrams imported;
  imported.Load({dir / "keep_4.bmp"});
  try {
    imported.Load({dir / "old_1.bmp", dir / "new_1.bmp"});
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    // The message names the two files in name order, new_1 first, although old_1 was given first.
    EXPECT_EQ(std::string(e.what()), "'" + std::string(dir / "new_1.bmp") + "' and '" +
                                         std::string(dir / "old_1.bmp") + "' are both for page 1.");
  }
  EXPECT_EQ(imported.Count(), 1u);
  EXPECT_NE(imported.ForPage(4), nullptr);
}

TEST(ImportedDiagramsTest, ImportedLinesShowDimmedOnlyOnTheBlackGround) {
  Picture page(4, 1), imported(3, 1);
  page.Fill(kBlack);
  page.SetPixel(1, 0, kRed);  // the current page's own line
  imported.SetPixel(0, 0, kYellow);
  imported.SetPixel(1, 0, kBlue);
  imported.SetPixel(2, 0, kWhite);  // transparent
  const Picture before = page;
  const Picture shown = ComposeWithImported(page, imported);
  EXPECT_EQ(shown.Width(), 4);
  // Dimming halves each channel in whole numbers, so yellow's 255 becomes 127 and its 0 stays 0.
  EXPECT_EQ(shown.GetPixel(0, 0), (TColor{127, 127, 0}));
  EXPECT_EQ(shown.GetPixel(1, 0), kRed);
  EXPECT_EQ(shown.GetPixel(2, 0), kBlack);
  EXPECT_EQ(shown.GetPixel(3, 0), kBlack);  // beyond the imported picture
  EXPECT_EQ(page, before);
}

TEST(ImportedDiagramsTest, LoadKeepsThePreviousSetWhenAFileFails) {
  const test::TempDir dir;
  Picture a(2, 2), b(3, 3);
  a.Fill(kRed);
  b.Fill(kBlue);
  SaveBmp(a, dir / "old_1.bmp");
  SaveBmp(b, dir / "old_0.bmp");
  ImportedDiagrams imported;
  imported.Load({dir / "old_1.bmp", dir / "old_0.bmp"});
  ASSERT_EQ(imported.Count(), 2u);
  EXPECT_EQ(*imported.ForPage(0), b);
  EXPECT_EQ(*imported.ForPage(1), a);
  EXPECT_EQ(imported.ForPage(2), nullptr);

  // The first file is good and the second is missing, so a Load that replaced pictures while still
  // reading would already have lost the one for page 1.
  EXPECT_THROW(imported.Load({dir / "old_0.bmp", dir / "missing_1.bmp"}), Error);
  EXPECT_EQ(imported.Count(), 2u);
  EXPECT_EQ(*imported.ForPage(1), a);

  // A FIFO among the files would wait for a writer for ever.
  ASSERT_TRUE(test::MakeSpecialFile(test::SpecialFile::Fifo, dir / "fifo_1.bmp"));
  EXPECT_EQ(test::ErrorMessage([&] { imported.Load({dir / "old_0.bmp", dir / "fifo_1.bmp"}); }),
            dir / "fifo_1.bmp is not a regular file");
  EXPECT_EQ(imported.Count(), 2u);
  EXPECT_EQ(*imported.ForPage(1), a);
}

}  // namespace
}  // namespace vandrel
