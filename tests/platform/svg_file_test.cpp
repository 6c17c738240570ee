/*
 * Compares whole SVG documents with their expected text, so element order, attribute order and
 * line breaks all count. The elements come out in the order background, lines, polylines and
 * texts. Separate tests cover the independence from the C locale and the writing to disk, which
 * must produce the same bytes as the document function.
 */
#include "platform/svg_file.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "test_support.h"

namespace vandrel {
namespace {

TEST(SvgDocument, WritesEveryElementWithItsColourStyleAndAnchor) {
  VectorPicture p;
  p.Width = 20;
  p.Height = 10;
  p.FontPixels = 9;
  p.Lines.push_back({0.5, 1, 19.5, 1, kRed, LineStyle::Dashed});
  // The three lists are the x values, the y values and the colour. They are paired by index into
  // 1,4 2.25,5 3,0, and the negative zero loses its sign.
  p.Polylines.push_back({{1, 2.25, 3}, {4, 5, -0.0}, {0, 128, 0}});
  // Markup characters become entities. The control character 1 is not allowed in XML 1.0 even when
  // escaped, so a space takes its place.
  p.Texts.push_back({10, 8, "-50 mV & <rest> \"x\"\x01", TextAnchor::Middle, kBlue});
  EXPECT_EQ(SvgDocument(p),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "version=\"1.1\" width=\"20\" height=\"10\" "
            "viewBox=\"0 0 20 10\">\n"
            "<rect x=\"0\" y=\"0\" width=\"20\" height=\"10\" fill=\"#ffffff\"/>\n"
            "<line x1=\"0.5\" y1=\"1\" x2=\"19.5\" y2=\"1\" stroke=\"#ff0000\" stroke-width=\"1\" "
            "stroke-dasharray=\"4 3\"/>\n"
            "<polyline fill=\"none\" stroke=\"#008000\" stroke-width=\"1\" points=\"1,4 2.25,5 3,0\"/>\n"
            "<text x=\"10\" y=\"8\" font-family=\"sans-serif\" font-size=\"9\" text-anchor=\"middle\" "
            "fill=\"#0000ff\">-50 mV &amp; &lt;rest&gt; &quot;x&quot; </text>\n"
            "</svg>\n");
}

TEST(SvgDocument, NumbersTakeAFullStopInAnyLocale) {
  VectorPicture p;
  p.Lines.push_back({1.5, 0, 0, 0, kBlack});
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because a later setlocale call may overwrite the string behind the pointer.
  const std::string saved = old ? old : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  const std::string doc = SvgDocument(p);
  // The locale belongs to the whole process, so it is restored before the check, and later tests
  // are not affected.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_NE(doc.find("x1=\"1.5\""), std::string::npos) << doc;
}

TEST(WriteSvgFile, WritesTheDocumentOrNamesTheFile) {
  test::TempDir dir;
  VectorPicture p;
  p.Width = p.Height = 3;
  WriteSvgFile(p, dir / "a.svg");
  EXPECT_EQ(test::ReadFile(dir / "a.svg"), SvgDocument(p));
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // system's reason open.
  EXPECT_EQ(test::ErrorMessage([&] { WriteSvgFile(p, dir / "missing/a.svg"); }).rfind("Cannot create file " + dir / "missing/a.svg", 0), 0u);
}

}  // namespace
}  // namespace vandrel
