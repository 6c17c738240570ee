/*
 * The tests draw through a Canvas onto a small Picture and then read the pixels back, either one
 * at a time or as a set of all pixels of one colour. A Canvas paints straight into the Picture it
 * was made from, so the Picture must exist first and shows each result at once. The expected
 * geometry is half open: lines leave out their end point, and boxes leave out their right and
 * bottom edges. Fills stop at a border colour, and whatever lies outside the picture is clipped
 * without moving the pixels inside. The last tests cover the Picture's own byte layout and the
 * fast fill of one row.
 */
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <queue>
#include <set>
#include <utility>

namespace vandrel {
namespace {

// Pen and brush differ from each other and from the white of a new Picture, so a pixel's colour
// tells which of them painted it.
constexpr TColor kPen{10, 20, 30};
constexpr TColor kBrush{200, 100, 50};

using PixelSet = std::set<std::pair<int, int>>;

// The set is ordered by x and then y, so its first element is the topmost pixel of the leftmost
// column. Tests use that element as a starting point.
PixelSet PixelsOf(const Picture& p, TColor c) {
  PixelSet s;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (p.GetPixel(x, y) == c) s.insert({x, y});
  return s;
}

// True when every pixel of s can be reached from start through pixels of s
// that touch at least at a corner.
bool EightConnected(const PixelSet& s, std::pair<int, int> start) {
  // This also answers false for an empty set, so a drawing that painted nothing cannot pass as
  // connected.
  if (!s.count(start)) return false;
  PixelSet seen{start};
  std::queue<std::pair<int, int>> todo;
  todo.push(start);
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        std::pair<int, int> q{x + dx, y + dy};
        // A pixel is marked as seen when it is queued, not when it is taken out, so it enters the
        // queue once. The centre of the 3 x 3 block is already seen and drops out here.
        if (s.count(q) && seen.insert(q).second) todo.push(q);
      }
  }
  // Only pixels of s enter seen, so equal sizes mean equal sets.
  return seen.size() == s.size();
}

struct LineCase {
  int x0, y0, x1, y1;
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

// Lines are checked by properties instead of a fixed pixel list, so one test serves all slopes and
// directions.
TEST_P(LineTest, PaintsStartNotEndAndIsContinuous) {
  const LineCase c = GetParam();
  Picture p(40, 40);
  Canvas canvas(p);
  canvas.SetPenColor(kPen);
  canvas.MoveTo(c.x0, c.y0);
  canvas.LineTo(c.x1, c.y1);
  const PixelSet s = PixelsOf(p, kPen);
  EXPECT_TRUE(s.count({c.x0, c.y0}));
  EXPECT_FALSE(s.count({c.x1, c.y1}));
  // One pixel is painted per step along the longer axis. From (3, 4) to (21, 34) the distances are
  // 18 and 30, so 30 pixels are expected.
  EXPECT_EQ(s.size(), static_cast<std::size_t>(std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0))));
  EXPECT_TRUE(EightConnected(s, {c.x0, c.y0}));
  // The last pixel touches the end point, so a following LineTo continues it.
  bool touchesEnd = false;
  for (auto [x, y] : s) touchesEnd |= std::abs(x - c.x1) <= 1 && std::abs(y - c.y1) <= 1;
  EXPECT_TRUE(touchesEnd);
}

// The straight and 45 degree lines run both ways or mirrored, two cases are steep and one is flat.
// The last has length one, so its start is the only pixel painted.
INSTANTIATE_TEST_SUITE_P(Lines, LineTest,
                         ::testing::Values(LineCase{2, 5, 30, 5}, LineCase{30, 5, 2, 5},
                                           LineCase{5, 2, 5, 30}, LineCase{5, 30, 5, 2},
                                           LineCase{2, 2, 20, 20}, LineCase{20, 2, 2, 20},
                                           LineCase{3, 4, 21, 34}, LineCase{33, 30, 15, 1},
                                           LineCase{1, 1, 37, 9}, LineCase{6, 6, 7, 7}));

TEST(Canvas, ZeroLengthLinePaintsNothingAndPenMoves) {
  Picture p(10, 10);
  Canvas canvas(p);
  canvas.SetPenColor(kPen);
  canvas.MoveTo(3, 3);
  canvas.LineTo(3, 3);
  EXPECT_TRUE(PixelsOf(p, kPen).empty());
  // The line starts at the pen position left by the empty line and paints x = 3, 4 and 5, but not
  // 6.
  canvas.LineTo(6, 3);
  EXPECT_EQ(PixelsOf(p, kPen), (PixelSet{{3, 3}, {4, 3}, {5, 3}}));
}

// A drawing that runs off the picture leaves exactly the pixels that the same
// drawing leaves inside that region of a larger picture.
TEST(Canvas, ClipsEveryOperationLikeALargerSurface) {
  // The margin must exceed the furthest overhang of the drawing. Shifted by 20, its coordinates
  // run from 5 to 65, inside the larger 70 x 65 picture, so nothing is clipped there.
  constexpr int kOff = 20;
  Picture small(30, 25), big(30 + 2 * kOff, 25 + 2 * kOff);
  auto draw = [](Canvas& c, int o) {
    c.SetPenColor(kPen);
    c.SetBrushColor(kBrush);
    c.MoveTo(-15 + o, -7 + o);
    // A sloped line that enters from outside must step as if it had been drawn from its true
    // start. Cutting it at the edge and starting afresh there could shift its pixels.
    c.LineTo(40 + o, 31 + o);
    c.MoveTo(-5 + o, 12 + o);
    c.LineTo(35 + o, 12 + o);
    c.Rectangle(-6 + o, 18 + o, 9 + o, 33 + o);
    c.Ellipse(20 + o, -10 + o, 45 + o, 10 + o);
    c.Arc(-10 + o, 5 + o, 12 + o, 27 + o, 1 + o, 5 + o, 1 + o, 27 + o);
    c.FillRect(26 + o, 20 + o, 40 + o, 40 + o);
    c.SetPixel(-1 + o, 3 + o, kPen);
  };
  Canvas cs(small), cb(big);
  draw(cs, 0);
  draw(cb, kOff);
  for (int y = 0; y < small.Height(); ++y)
    for (int x = 0; x < small.Width(); ++x)
      ASSERT_EQ(small.GetPixel(x, y), big.GetPixel(x + kOff, y + kOff)) << x << "," << y;
}

TEST(Canvas, FarAwayCoordinatesAreCheap) {
  Picture p(20, 20);
  Canvas canvas(p);
  canvas.SetPenColor(kPen);
  // The line is 4000000000 pixels long, more than a 32-bit int can hold, so both the length and
  // the steps need wider arithmetic. Walking it pixel by pixel would also take far too long.
  canvas.MoveTo(-2000000000, 5);
  canvas.LineTo(2000000000, 5);
  EXPECT_EQ(PixelsOf(p, kPen).size(), 20u);
  canvas.MoveTo(-2000000000, -2000000000);
  canvas.LineTo(2000000000, 2000000000);
  EXPECT_EQ(p.GetPixel(7, 7), kPen);
  // This ellipse lies wholly off the picture, and the two fills after it start outside. They only
  // have to return; no pixel is checked afterwards.
  canvas.Ellipse(-2000000000, -2000000000, -1999999000, -1999999000);
  canvas.FloodFill(-1, 3, kPen);
  canvas.FloodFill(3, 25, kPen);
}

// Code that looks for white ground can read past the edge without taking the outside for blank
// paper. The cases include the first column and row beyond each side.
TEST(Canvas, OutsidePixelsAreNeverWhite) {
  Picture p(5, 5);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 5}, {-100, 300}})
    EXPECT_NE(p.GetPixel(x, y), kWhite);
  EXPECT_EQ(p.GetPixel(4, 4), kWhite);
}

TEST(Canvas, RectangleExcludesRightAndBottomEdge) {
  Picture p(12, 12);
  Canvas canvas(p);
  canvas.SetPenColor(kPen);
  canvas.SetBrushColor(kBrush);
  canvas.Rectangle(2, 3, 7, 9);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // The box given as 2, 3, 7, 9 covers columns 2 to 6 and rows 3 to 8. Its outermost pixels
      // take the pen and the rest the brush.
      const bool inBox = x >= 2 && x <= 6 && y >= 3 && y <= 8;
      const bool edge = x == 2 || x == 6 || y == 3 || y == 8;
      const TColor want = !inBox ? kWhite : edge ? kPen : kBrush;
      EXPECT_EQ(p.GetPixel(x, y), want) << x << "," << y;
    }
}

TEST(Canvas, FillRectCoversTheBoxOnly) {
  Picture p(8, 8);
  Canvas canvas(p);
  canvas.SetBrushColor(kBrush);
  canvas.FillRect(6, 5, 1, 2);  // corners in either order
  // Columns 1 to 5 and rows 2 to 4 make 5 x 3 = 15 pixels, with no pen outline around them.
  EXPECT_EQ(PixelsOf(p, kBrush).size(), 15u);
  EXPECT_EQ(p.GetPixel(1, 2), kBrush);
  EXPECT_EQ(p.GetPixel(5, 4), kBrush);
  EXPECT_EQ(p.GetPixel(6, 4), kWhite);
  EXPECT_EQ(p.GetPixel(5, 5), kWhite);
}

// The right and bottom values are the first column and row outside the box.
struct BoxCase {
  int l, t, r, b;
};

class EllipseTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(EllipseTest, FillsItsBoxSymmetricallyWithAClosedEdge) {
  const BoxCase c = GetParam();
  Picture p(40, 40);
  Canvas canvas(p);
  canvas.SetPenColor(kPen);
  canvas.SetBrushColor(kBrush);
  canvas.Ellipse(c.l, c.t, c.r, c.b);
  const PixelSet edge = PixelsOf(p, kPen), inside = PixelsOf(p, kBrush);
  bool top = false, bottom = false, left = false, right = false;
  for (auto [x, y] : edge) {
    EXPECT_TRUE(x >= c.l && x < c.r && y >= c.t && y < c.b) << x << "," << y;
    // Mirror images across the box's centre lines are edge pixels as well.
    EXPECT_TRUE(edge.count({c.l + c.r - 1 - x, y}));
    // In a box from 4 to 18, row 4 mirrors to 4 + 18 - 1 - 4 = 17, the last row inside.
    EXPECT_TRUE(edge.count({x, c.t + c.b - 1 - y}));
    top |= y == c.t;
    bottom |= y == c.b - 1;
    left |= x == c.l;
    right |= x == c.r - 1;
  }
  // The edge must touch all four sides, otherwise the ellipse would be smaller than its box.
  EXPECT_TRUE(top && bottom && left && right);
  EXPECT_TRUE(EightConnected(edge, *edge.begin()));
  // A box two pixels wide or high has no room for an inside, as with the 2 x 3 case.
  if ((c.r - c.l) > 2 && (c.b - c.t) > 2) {
    const int cx = (c.l + c.r) / 2, cy = (c.t + c.b) / 2;
    EXPECT_EQ(p.GetPixel(cx, cy), kBrush);
    // The edge closes the inside: a fill from the centre stays inside.
    canvas.SetBrushColor(kBlack);
    canvas.FloodFill(cx, cy, kPen);
    // Equal counts mean that the fill reached the whole inside and nothing else. A gap in the edge
    // would let it spread over the white ground.
    EXPECT_EQ(PixelsOf(p, kBlack).size(), inside.size());
    EXPECT_EQ(p.GetPixel(0, 0), kWhite);
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, EllipseTest,
                         ::testing::Values(BoxCase{5, 5, 15, 15}, BoxCase{3, 4, 17, 18},
                                           BoxCase{2, 10, 37, 21}, BoxCase{10, 1, 17, 39},
                                           BoxCase{4, 4, 7, 7}, BoxCase{6, 6, 8, 9}));

TEST(Canvas, TenPixelCircleHasItsCentreInside) {
  Picture p(30, 30);
  Canvas canvas(p);
  canvas.SetPenColor(kBlack);
  canvas.SetBrushColor({254, 254, 254});
  // The box covers 10 to 19, so its true centre lies between pixels 14 and 15, and the mark is one
  // pixel shorter to the right and below than to the left and above.
  canvas.Ellipse(10, 10, 20, 20);  // the phase chart's mark around (15, 15)
  EXPECT_EQ(p.GetPixel(15, 15), (TColor{254, 254, 254}));
  EXPECT_EQ(p.GetPixel(10, 15), kBlack);
  EXPECT_EQ(p.GetPixel(19, 15), kBlack);
  EXPECT_EQ(p.GetPixel(15, 10), kBlack);
  EXPECT_EQ(p.GetPixel(15, 19), kBlack);
  EXPECT_EQ(p.GetPixel(20, 15), kWhite);
  EXPECT_EQ(p.GetPixel(10, 10), kWhite);  // corners of the box stay outside
}

TEST(Canvas, ArcLeftHalfClosesAHalfDiscWithAVerticalLine) {
  // The synapse mark of the model picture: the left half of a 14 x 14 circle
  // from the top middle to the bottom middle, and a line through the middle.
  Picture p(30, 30);
  Canvas canvas(p);
  canvas.SetPenColor(kPen);
  // The two rays go from the centre straight up and straight down. Counterclockwise from the top
  // leads over the left side.
  canvas.Arc(5, 5, 19, 19, 12, 5, 12, 19);
  const PixelSet arc = PixelsOf(p, kPen);
  for (auto [x, y] : arc) EXPECT_LE(x, 12);
  // A circle 14 pixels high has two middle rows, 11 and 12, and both must reach the leftmost
  // column.
  EXPECT_TRUE(arc.count({5, 11}));
  EXPECT_TRUE(arc.count({5, 12}));
  EXPECT_TRUE(EightConnected(arc, *arc.begin()));

  Picture whole(30, 30);
  Canvas wc(whole);
  wc.SetPenColor(kPen);
  wc.SetBrushColor(kBrush);
  wc.Ellipse(5, 5, 19, 19);
  // The arc must lie on the same pixels as the edge of the full ellipse in that box.
  for (auto xy : arc) EXPECT_EQ(whole.GetPixel(xy.first, xy.second), kPen);

  // The line in column 11 closes the open right side of the arc. If a gap remained, the fill below
  // would leak out to (14, 12) or the corner.
  canvas.MoveTo(11, 6);
  canvas.LineTo(11, 19);
  canvas.SetBrushColor(kBrush);
  canvas.FloodFill(8, 12, kPen);
  EXPECT_EQ(p.GetPixel(8, 12), kBrush);
  EXPECT_EQ(p.GetPixel(14, 12), kWhite);
  EXPECT_EQ(p.GetPixel(0, 0), kWhite);
}

TEST(Canvas, ArcWithEqualRaysIsTheWholeEdge) {
  Picture a(30, 30), b(30, 30);
  Canvas ca(a), cb(b);
  ca.SetPenColor(kPen);
  cb.SetPenColor(kPen);
  // A white brush makes the ellipse's inside look like untouched ground, so the two pictures can
  // be compared whole.
  cb.SetBrushColor(kWhite);
  ca.Arc(3, 4, 25, 19, 0, 0, 0, 0);
  cb.Ellipse(3, 4, 25, 19);
  EXPECT_EQ(a, b);
}

TEST(Canvas, ArcRunsCounterclockwise) {
  // From the right middle to the top middle counterclockwise is the upper
  // right quarter only.
  Picture p(30, 30);
  Canvas canvas(p);
  canvas.SetPenColor(kPen);
  // The ray points (25, 10) and (10, -5) lie outside the box. They only give directions from the
  // centre (10, 10): right and up.
  canvas.Arc(0, 0, 21, 21, 25, 10, 10, -5);
  for (auto [x, y] : PixelsOf(p, kPen)) {
    EXPECT_GE(x, 10);
    EXPECT_LE(y, 10);
  }
  EXPECT_EQ(p.GetPixel(20, 10), kPen);
  EXPECT_EQ(p.GetPixel(10, 0), kPen);
}

class FloodFillTest : public ::testing::Test {
 protected:
  // A white picture with a pen-coloured frame 10..29 x 10..29 and some other
  // colours inside.
  FloodFillTest() : p(40, 40), canvas(p) {
    // The order matters, because Rectangle fills its inside with the current brush. White keeps
    // the area blank, and the test brush is set only after the frame is drawn.
    canvas.SetPenColor(kPen);
    canvas.SetBrushColor(kWhite);
    canvas.Rectangle(10, 10, 30, 30);
    p.SetPixel(15, 15, kRed);
    canvas.SetBrushColor(kBrush);
  }
  // The picture is declared before the canvas because members are built in that order and the
  // canvas is made from it.
  Picture p;
  Canvas canvas;
};

TEST_F(FloodFillTest, PaintsTheAreaUpToTheBorderAndOverOtherColours) {
  canvas.FloodFill(20, 20, kPen);
  // The frame occupies rows and columns 10 and 29, which leaves 11 to 28, or 18 each way. The red
  // pixel counts as area, since only the border colour stops the fill.
  EXPECT_EQ(PixelsOf(p, kBrush).size(), 18u * 18u);
  EXPECT_EQ(p.GetPixel(15, 15), kBrush);
  EXPECT_EQ(p.GetPixel(10, 20), kPen);
  EXPECT_EQ(p.GetPixel(5, 5), kWhite);
}

TEST_F(FloodFillTest, SeedOnTheBorderPaintsNothing) {
  const Picture before = p;
  canvas.FloodFill(10, 20, kPen);
  EXPECT_EQ(p, before);
}

TEST_F(FloodFillTest, ReachesPastPixelsThatAlreadyHaveTheBrushColour) {
  // A wall of brush-coloured pixels across the area must not stop the fill.
  for (int x = 11; x < 29; ++x) p.SetPixel(x, 20, kBrush);
  canvas.SetBrushColor(kBrush);
  // The seed lies above the wall in row 20, and the pixel checked next lies below it.
  canvas.FloodFill(20, 13, kPen);
  EXPECT_EQ(p.GetPixel(20, 25), kBrush);
  EXPECT_EQ(p.GetPixel(15, 15), kBrush);
  // Filling twice keeps working (marks of the first fill don't block).
  canvas.SetBrushColor(kBlack);
  canvas.FloodFill(20, 13, kPen);
  EXPECT_EQ(PixelsOf(p, kBlack).size(), 18u * 18u);
}

TEST_F(FloodFillTest, DiagonalLineClosesAFourConnectedFill) {
  canvas.MoveTo(10, 10);
  // The diagonal's pixels touch only at corners. The fill steps sideways, up and down, so it
  // cannot slip between them.
  canvas.LineTo(30, 30);
  canvas.FloodFill(25, 14, kPen);
  EXPECT_EQ(p.GetPixel(25, 14), kBrush);
  EXPECT_EQ(p.GetPixel(14, 25), kWhite);
}

TEST(Canvas, FloodFillOfAHugeAreaNeedsNoDeepStack) {
  Picture p(3000, 2000);
  Canvas canvas(p);
  // A comb of walls makes a long serpentine area.
  canvas.SetPenColor(kPen);
  // Walls at x = 10, 50, 90 leave a gap at the bottom, and those at 30, 70, 110 leave one at the
  // top. The fill has to run down and up through each passage in turn.
  for (int x = 10; x < 3000; x += 20) {
    canvas.MoveTo(x, x % 40 == 10 ? 0 : 1999);
    canvas.LineTo(x, x % 40 == 10 ? 1995 : 4);
  }
  canvas.SetBrushColor(kBrush);
  canvas.FloodFill(0, 0, kPen);
  std::size_t painted = 0, pen = 0;
  for (int y = 0; y < 2000; ++y)
    for (int x = 0; x < 3000; ++x) {
      const TColor c = p.GetPixel(x, y);
      painted += c == kBrush;
      pen += c == kPen;
    }
  // All six million pixels must be wall or brush, so no passage was missed. A fill that called
  // itself for each pixel could nest far too deep here.
  EXPECT_EQ(painted + pen, 3000u * 2000u);
}

TEST(Canvas, DrawCopiesWithClipping) {
  Picture src(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) src.SetPixel(x, y, {std::uint8_t(x), std::uint8_t(y), 7});
  Picture dst(5, 5);
  Canvas canvas(dst);
  // Source column 0 falls off the left, so column 1 lands at x = 0. Source row 2 would land on row
  // 5, below the picture.
  canvas.Draw(-1, 3, src);
  EXPECT_EQ(dst.GetPixel(0, 3), (TColor{1, 0, 7}));
  EXPECT_EQ(dst.GetPixel(2, 4), (TColor{3, 1, 7}));
  EXPECT_EQ(dst.GetPixel(3, 3), kWhite);
  EXPECT_EQ(dst.GetPixel(0, 2), kWhite);
  canvas.Draw(100, 100, src);
  canvas.Draw(-100, -100, src);
}

TEST(Picture, LayoutIsTopRowFirstRgb) {
  Picture p(3, 2);
  // Rows carry no padding here: three pixels take 9 bytes, where a BMP row of the same width takes
  // 12.
  EXPECT_EQ(p.Stride(), 9);
  EXPECT_EQ(p.GetPixel(1, 1), kWhite);
  p.SetPixel(2, 1, {1, 2, 3});
  EXPECT_EQ(p.Data()[9 + 6], 1);
  EXPECT_EQ(p.Data()[9 + 7], 2);
  EXPECT_EQ(p.Data()[9 + 8], 3);
  p.Fill({4, 5, 6});
  EXPECT_EQ(p.Data()[0], 4);
  EXPECT_EQ(p.Data()[17], 6);
}

// A span paints exactly its pixels of its row, eight at a time and the rest
// one by one, and leaves out what lies outside the picture.
TEST(Picture, SpanFillPaintsItsPixelsAndNoOthers) {
  struct Case {
    int y, x0, x1;
  };
  // Lengths of 1 and about one and two blocks, clipped at either end,
  // empty, and off the picture.
  const Case cases[] = {{2, 0, 0},   {2, 3, 9},   {2, 3, 10},  {2, 1, 9},   {2, 10, 24},
                        {2, 0, 15},  {2, 4, 20},  {2, 5, 21},  {2, 0, 29},  {0, -5, 3},
                        {4, 25, 40}, {2, 7, 6},   {-1, 0, 5},  {5, 0, 5},   {3, -9, -1},
                        {3, 30, 31}, {1, -100, 100}};
  // One SpanFill serves all the cases, while each case gets a new picture so that earlier spans
  // cannot hide a missing pixel.
  const SpanFill fill(kBrush);
  for (const Case& c : cases) {
    Picture p(30, 5);
    // Both ends belong to the span: 3 to 10 is eight pixels, a full block, and 7 to 6 is empty.
    fill.Paint(p, c.y, c.x0, c.x1);
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x)
        EXPECT_EQ(p.GetPixel(x, y), y == c.y && x >= c.x0 && x <= c.x1 ? kBrush : kWhite)
            << "span " << c.y << ": " << c.x0 << ".." << c.x1 << " at " << x << "," << y;
  }
}

}  // namespace
}  // namespace vandrel
