#include "app/imported_diagrams.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "platform/bmp.h"
#include "platform/color.h"
#include "platform/error.h"

namespace vandrel {
namespace {

TEST(ImportedDiagramsTest, FilesGoInPageOrder) {
  EXPECT_EQ(OrderByPageNumber({"/a/run_10.bmp", "/a/run_2.bmp", "/a/notes.bmp", "/b/run_0.bmp",
                               "x_1"}),
            (std::vector<std::string>{"/b/run_0.bmp", "x_1", "/a/run_2.bmp", "/a/run_10.bmp",
                                      "/a/notes.bmp"}));
  // A directory's underscore does not count; equal numbers sort by name.
  EXPECT_EQ(OrderByPageNumber({"/d_9/b_1.bmp", "/d_1/a_1.bmp", "/d_3/z.bmp"}),
            (std::vector<std::string>{"/d_1/a_1.bmp", "/d_9/b_1.bmp", "/d_3/z.bmp"}));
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

  EXPECT_THROW(imported.Load({dir / "old_0.bmp", dir / "missing_1.bmp"}), Error);
  EXPECT_EQ(imported.Count(), 2u);
  EXPECT_EQ(*imported.ForPage(1), a);
}

}  // namespace
}  // namespace vandrel
