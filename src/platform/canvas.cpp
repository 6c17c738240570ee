#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <utility>

namespace vandrel {

namespace {

void Normalize(int& a, int& b) {
  if (a > b) std::swap(a, b);
}

}  // namespace

void Canvas::HorizontalSpan(int y, int x0, int x1, TColor c) { SpanFill(c).Paint(*picture_, y, x0, x1); }

void Canvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void Canvas::LineTo(int x, int y) {
  const int x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  const std::int64_t dx = std::int64_t{x} - x0, dy = std::int64_t{y} - y0;
  const std::int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int w = picture_->Width(), h = picture_->Height();
  if (adx == 0 && ady == 0) return;
  if (ady == 0 || adx == 0) {  // straight lines: most of what is drawn here
    auto clamp = [](std::int64_t v, std::int64_t size) {
      return static_cast<int>(std::clamp<std::int64_t>(v, -1, size));
    };
    if (ady == 0) {
      if (y0 < 0 || y0 >= h) return;
      const std::int64_t a = dx > 0 ? x0 : std::int64_t{x} + 1, b = dx > 0 ? std::int64_t{x} - 1 : x0;
      HorizontalSpan(y0, clamp(a, w), clamp(b, w), pen_);
      return;
    }
    if (x0 < 0 || x0 >= w) return;
    const std::int64_t a = dy > 0 ? y0 : std::int64_t{y} + 1, b = dy > 0 ? std::int64_t{y} - 1 : y0;
    for (int yy = std::max(clamp(a, h), 0); yy <= std::min(clamp(b, h), h - 1); ++yy)
      picture_->SetPixel(x0, yy, pen_);
    return;
  }

  // Pixel k (0 <= k < n) of the line lies k steps along the major axis and the
  // rounded share of the minor distance across it: a closed form of
  // Bresenham's walk, which lets the loop start where the line enters the
  // picture instead of walking to it.
  const bool xMajor = adx >= ady;
  const std::int64_t n = xMajor ? adx : ady;
  const std::int64_t major0 = xMajor ? x0 : y0;
  const int majorStep = xMajor ? sx : sy;
  const std::int64_t majorSize = xMajor ? w : h;
  // Steps k for which the major coordinate is inside 0..majorSize-1.
  std::int64_t kFirst, kLast;
  if (majorStep > 0) {
    kFirst = -major0;
    kLast = majorSize - 1 - major0;
  } else {
    kFirst = major0 - (majorSize - 1);
    kLast = major0;
  }
  kFirst = std::max<std::int64_t>(kFirst, 0);
  kLast = std::min<std::int64_t>(kLast, n - 1);
  const std::int64_t minorDist = xMajor ? ady : adx;
  for (std::int64_t k = kFirst; k <= kLast; ++k) {
    const auto across = static_cast<std::int64_t>(
        (static_cast<__int128>(2) * k * minorDist + n) / (2 * static_cast<__int128>(n)));
    std::int64_t px, py;
    if (xMajor) {
      px = x0 + sx * k;
      py = y0 + sy * across;
    } else {
      px = x0 + sx * across;
      py = y0 + sy * k;
    }
    if (px >= 0 && py >= 0 && px < w && py < h)
      picture_->SetPixel(static_cast<int>(px), static_cast<int>(py), pen_);
  }
}

void Canvas::FillRect(int left, int top, int right, int bottom) {
  Normalize(left, right);
  Normalize(top, bottom);
  for (int y = std::max(top, 0); y < std::min(bottom, picture_->Height()); ++y)
    HorizontalSpan(y, left, right - 1, brush_);
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  Normalize(left, right);
  Normalize(top, bottom);
  if (right <= left || bottom <= top) return;
  for (int y = std::max(top, 0); y < std::min(bottom, picture_->Height()); ++y) {
    if (y == top || y == bottom - 1) {
      HorizontalSpan(y, left, right - 1, pen_);
    } else {
      picture_->SetPixel(left, y, pen_);
      HorizontalSpan(y, left + 1, right - 2, brush_);
      picture_->SetPixel(right - 1, y, pen_);
    }
  }
}

// The ellipse holds the pixels whose centres lie inside the ellipse that
// touches the outer edges of the box. In doubled coordinates relative to the
// box centre a pixel is (X, Y) = (2i - (w-1), 2j - (h-1)) and lies inside when
// X^2 h^2 + Y^2 w^2 <= w^2 h^2; integers keep the shape exactly symmetric.
// A pixel is on the edge when one of its four neighbours is outside, so the
// edge closes the inside against a 4-connected fill.
void Canvas::EllipseRows(int left, int top, int right, int bottom) {
  rows_.clear();
  Normalize(left, right);
  Normalize(top, bottom);
  const std::int64_t w = std::int64_t{right} - left, h = std::int64_t{bottom} - top;
  if (w <= 0 || h <= 0) return;
  using Wide = __int128;
  // Half width of row j in doubled units, or -1 for an empty row.
  auto halfWidth = [&](std::int64_t j) -> std::int64_t {
    if (j < 0 || j >= h) return -1;
    const std::int64_t Y = 2 * j - (h - 1);
    const Wide limit = Wide(w) * w * (Wide(h) * h - Wide(Y) * Y);
    auto fits = [&](std::int64_t X) { return Wide(X) * X * h * h <= limit; };
    std::int64_t X = static_cast<std::int64_t>(
        std::sqrt(static_cast<double>(limit)) / static_cast<double>(h));
    if ((X - (w - 1)) % 2 != 0) ++X;  // X has the parity of w - 1
    while (X >= 0 && !fits(X)) X -= 2;
    while (fits(X + 2)) X += 2;
    return X;
  };
  const int height = picture_->Height();
  const std::int64_t jFirst = std::max<std::int64_t>(0, -std::int64_t{top});
  const std::int64_t jLast = std::min<std::int64_t>(h - 1, height - 1 - std::int64_t{top});
  if (jFirst > jLast) return;
  const std::int64_t base = 2 * std::int64_t{left} + (w - 1);  // doubled x of the centre
  auto spanLeft = [&](std::int64_t X) { return static_cast<int>((base - X) / 2); };
  auto spanRight = [&](std::int64_t X) { return static_cast<int>((base + X) / 2); };
  std::int64_t above = halfWidth(jFirst - 1), here = halfWidth(jFirst);
  for (std::int64_t j = jFirst; j <= jLast; ++j) {
    const std::int64_t below = halfWidth(j + 1);
    if (here >= 0) {
      EllipseRow row{static_cast<int>(top + j), spanLeft(here), spanRight(here), 0, -1};
      const std::int64_t inner = std::min({here - 2, above, below});
      if (inner >= 0) {
        row.innerLeft = spanLeft(inner);
        row.innerRight = spanRight(inner);
      }
      rows_.push_back(row);
    }
    above = here;
    here = below;
  }
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
  EllipseRows(left, top, right, bottom);
  for (const EllipseRow& r : rows_) {
    if (r.innerLeft > r.innerRight) {
      HorizontalSpan(r.y, r.left, r.right, pen_);
      continue;
    }
    HorizontalSpan(r.y, r.left, r.innerLeft - 1, pen_);
    HorizontalSpan(r.y, r.innerLeft, r.innerRight, brush_);
    HorizontalSpan(r.y, r.innerRight + 1, r.right, pen_);
  }
}

void Canvas::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  EllipseRows(left, top, right, bottom);
  Normalize(left, right);
  Normalize(top, bottom);
  // Angles in doubled coordinates around the centre, y turned upwards so that
  // a growing angle runs counterclockwise on the screen.
  const double cx2 = 2.0 * left + (static_cast<double>(right) - left - 1);
  const double cy2 = 2.0 * top + (static_cast<double>(bottom) - top - 1);
  auto angle = [&](int x, int y) { return std::atan2(cy2 - 2.0 * y, 2.0 * x - cx2); };
  constexpr double kTurn = 2 * std::numbers::pi;
  auto sweepFrom = [&](double from, double to) {
    double d = std::fmod(to - from, kTurn);
    if (d < 0) d += kTurn;
    return d;
  };
  const double start = angle(x1, y1);
  double sweep = sweepFrom(start, angle(x2, y2));
  if (sweep == 0) sweep = kTurn;
  auto plot = [&](int x, int y) {
    if (sweepFrom(start, angle(x, y)) <= sweep) picture_->SetPixel(x, y, pen_);
  };
  const int width = picture_->Width();
  for (const EllipseRow& r : rows_) {
    const bool full = r.innerLeft > r.innerRight;
    const int leftEnd = full ? r.right : r.innerLeft - 1;
    for (int x = std::max(r.left, 0); x <= std::min(leftEnd, width - 1); ++x) plot(x, r.y);
    if (full) continue;
    for (int x = std::max(r.innerRight + 1, 0); x <= std::min(r.right, width - 1); ++x)
      plot(x, r.y);
  }
}

std::size_t Canvas::FloodFill(int x, int y, TColor border) {
  Picture& p = *picture_;
  if (!p.Contains(x, y) || p.GetPixel(x, y) == border) return 0;
  std::size_t painted = 0;
  const int w = p.Width(), h = p.Height();
  const std::size_t size = static_cast<std::size_t>(w) * h;
  if (visited_.size() != size) {
    visited_.assign(size, 0);
    fillMark_ = 0;
  }
  if (++fillMark_ == 0) {  // the marks wrapped: start afresh
    std::fill(visited_.begin(), visited_.end(), 0);
    fillMark_ = 1;
  }
  const std::uint8_t mark = fillMark_;
  std::uint8_t* data = p.MutableData();
  std::uint8_t* seen = visited_.data();
  const std::uint8_t br = border.r, bg = border.g, bb = border.b;
  auto open = [&](int xx, std::size_t rowStart) {
    const std::size_t i = rowStart + xx;
    const std::uint8_t* q = data + i * 3;
    // One branch per pixel: the fill's edges are where predictions fail.
    const unsigned differs = (q[0] ^ br) | (q[1] ^ bg) | (q[2] ^ bb);
    return (static_cast<unsigned>(seen[i] != mark) & static_cast<unsigned>(differs != 0)) != 0;
  };

  const TColor brush = brush_;
  auto paint = [&](std::size_t rowStart, int l, int r) {
    painted += static_cast<std::size_t>(r - l + 1);
    std::memset(seen + rowStart + l, mark, static_cast<std::size_t>(r - l + 1));
    std::uint8_t* q = data + (rowStart + l) * 3;
    for (int i = l; i <= r; ++i, q += 3) {
      q[0] = brush.r;
      q[1] = brush.g;
      q[2] = brush.b;
    }
  };
  auto push = [&](int row, int x0, int x1, int dy) {
    if (row >= 0 && row < h && x0 <= x1) fillStack_.push_back({row, x0, x1, dy});
  };

  // Scanline fill. A stack entry is a stretch of a row next to a painted run
  // of the row it came from (dy tells which side). Every open run found there
  // is painted whole and continued in the same direction; only where it
  // reaches past its parent run does the row behind it need a look. Painted
  // pixels are marked, so each pixel is painted once even when it already had
  // the brush colour.
  fillStack_.clear();
  {
    const std::size_t rowStart = static_cast<std::size_t>(y) * w;
    int l = x, r = x;
    while (l > 0 && open(l - 1, rowStart)) --l;
    while (r + 1 < w && open(r + 1, rowStart)) ++r;
    paint(rowStart, l, r);
    push(y - 1, l, r, -1);
    push(y + 1, l, r, +1);
  }
  while (!fillStack_.empty()) {
    const Span s = fillStack_.back();
    fillStack_.pop_back();
    const std::size_t rowStart = static_cast<std::size_t>(s.y) * w;
    for (int xx = s.x0; xx <= s.x1;) {
      if (!open(xx, rowStart)) {
        ++xx;
        continue;
      }
      int l = xx, r = xx;
      if (xx == s.x0)
        while (l > 0 && open(l - 1, rowStart)) --l;
      while (r + 1 < w && open(r + 1, rowStart)) ++r;
      paint(rowStart, l, r);
      push(s.y + s.dy, l, r, s.dy);
      push(s.y - s.dy, l, s.x0 - 2, -s.dy);
      push(s.y - s.dy, s.x1 + 2, r, -s.dy);
      xx = r + 2;  // r + 1 is closed or beyond the edge
    }
  }
  return painted;
}

void Canvas::Draw(int x, int y, const Picture& source) {
  Picture& p = *picture_;
  const int x0 = std::max(x, 0);
  const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + source.Width(), p.Width()));
  if (x0 >= x1) return;
  for (int sy = 0; sy < source.Height(); ++sy) {
    const std::int64_t ty = std::int64_t{y} + sy;
    if (ty < 0) continue;
    if (ty >= p.Height()) break;
    std::memcpy(p.MutableData() + (static_cast<std::size_t>(ty) * p.Width() + x0) * 3,
                source.Data() + (static_cast<std::size_t>(sy) * source.Width() + (x0 - x)) * 3,
                static_cast<std::size_t>(x1 - x0) * 3);
  }
}

}  // namespace vandrel
