/*
 * Takes written PNG data apart again and looks at single pixels of rasterized drawings. The PNG
 * test walks the chunks with its own small reader, then inflates the image data with zlib and
 * compares it with the memory of the picture. The raster test draws one scene at scale 1 and again
 * at scale 2. The font tests cover the text width and the replacement of characters the font
 * lacks.
 */
#include "platform/png_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "platform/bitmap_font.h"
#include "platform/vector_raster.h"

namespace vandrel {
namespace {

std::uint32_t BigEndian(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  // PNG numbers have their most significant byte first. Without the cast, a byte of 0x80 or more
  // could be sign-extended and overwrite the bits already gathered.
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

// The chunks of a PNG file: type and data, each CRC checked.
std::vector<std::pair<std::string, std::string>> Chunks(const std::string& png) {
  std::vector<std::pair<std::string, std::string>> chunks;
  // The first chunk follows the eight-byte signature.
  std::size_t at = 8;
  // Twelve bytes are the least a chunk can take: four each for length, type and CRC.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = BigEndian(png, at);
    // The CRC covers type and data but not the length, so both are taken as one string. For the 13
    // data bytes of IHDR, the position then moves from 8 to 33.
    const std::string typed = png.substr(at + 4, 4 + length);
    const auto crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(typed.data()),
                           static_cast<uInt>(typed.size()));
    EXPECT_EQ(BigEndian(png, at + 8 + length), crc) << typed.substr(0, 4);
    chunks.emplace_back(typed.substr(0, 4), typed.substr(4));
    at += 12 + length;
  }
  // Stray bytes after the last chunk, or a length running past the end, show up here.
  EXPECT_EQ(at, png.size());
  return chunks;
}

TEST(PngBytes, HoldsThePicturesPixelsExactly) {
  Picture p(3, 2);
  p.SetPixel(0, 0, kRed);
  p.SetPixel(2, 1, TColor{1, 2, 3});
  const std::string png = PngBytes(p);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n"));
  const auto chunks = Chunks(png);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].first, "IHDR");
  // Width 3, height 2, eight bits per channel and colour type 2, which is RGB; the zeros are
  // compression, filter and interlace method. The explicit length is needed because the literal
  // contains zero bytes.
  EXPECT_EQ(chunks[0].second, std::string("\0\0\0\x03\0\0\0\x02\x08\x02\0\0\0", 13));
  EXPECT_EQ(chunks[1].first, "IDAT");
  EXPECT_EQ(chunks[2].first, "IEND");
  // Each row is one filter byte and three pixels of three bytes, so two rows make 20 bytes.
  std::string raw(2 * (1 + 9), '\0');
  uLongf size = static_cast<uLongf>(raw.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                       reinterpret_cast<const Bytef*>(chunks[1].second.data()),
                       static_cast<uLong>(chunks[1].second.size())),
            Z_OK);
  ASSERT_EQ(size, raw.size());
  // Filter type 0 leaves a row as it is. The picture's rows lie without padding, so the second
  // begins at byte 9.
  const std::string rows = std::string("\0", 1) + std::string(reinterpret_cast<const char*>(p.Data()), 9) +
                           std::string("\0", 1) + std::string(reinterpret_cast<const char*>(p.Data()) + 9, 9);
  EXPECT_EQ(raw, rows);
}

TEST(Rasterize, DrawsLinesDashesTextsAndImagesAtScale) {
  VectorPicture v;
  v.Width = 40;
  v.Height = 20;
  // Both ends are drawn: 0 to 9 colours ten pixels, and pixel 10 must stay white.
  v.Lines.push_back({0, 0, 9, 0, kRed});
  v.Lines.push_back({0, 2, 13, 2, kBlue, LineStyle::Dashed});
  v.Texts.push_back({20, 17, "1", TextAnchor::Start});
  Picture dot(1, 1);
  dot.SetPixel(0, 0, kLime);
  v.Images.push_back({39, 19, dot});
  const Picture once = Rasterize(v);
  for (int x = 0; x <= 9; ++x) EXPECT_EQ(once.GetPixel(x, 0), kRed) << x;
  EXPECT_EQ(once.GetPixel(10, 0), kWhite);
  // Four on, three off.
  const std::string dashes = "XXXX...XXXX...";
  for (int x = 0; x < 14; ++x) EXPECT_EQ(once.GetPixel(x, 2) == kBlue, dashes[x] == 'X') << x;
  // "1" of the font, its last row on the row above the baseline.
  const auto& one = Glyph('1');
  // Bit 0x10 is the leftmost column of a glyph row, and each further column is one bit lower. With
  // the baseline at 17, the top row lies at y 10.
  for (int row = 0; row < kGlyphHeight; ++row)
    for (int col = 0; col < kGlyphWidth; ++col)
      EXPECT_EQ(once.GetPixel(20 + col, 10 + row) == kBlack, (one[row] & (0x10 >> col)) != 0) << row << col;
  EXPECT_EQ(once.GetPixel(39, 19), kLime);
  const Picture twice = Rasterize(v, 2);
  EXPECT_EQ(twice.Width(), 80);
  // At scale 2 the pixel at 39, 19 covers 78 to 79 by 38 to 39.
  for (int d : {0, 1}) EXPECT_EQ(twice.GetPixel(78 + d, 38 + d), kLime);
  EXPECT_EQ(twice.GetPixel(19, 0), kRed);
}

TEST(BitmapFont, WidthsAndTheGlyphOfAnythingElse) {
  EXPECT_EQ(TextWidth(""), 0);
  // Six characters of five columns and five gaps of one make 35; no gap follows the last.
  EXPECT_EQ(TextWidth("-50 mV"), 35);
  // The addresses are compared, so the fallback must be the very glyph of the question mark and
  // not a copy.
  EXPECT_EQ(&Glyph('\n'), &Glyph('?'));
  EXPECT_EQ(&Glyph('\xC3'), &Glyph('?'));
  // Both dashes become a hyphen. The two bytes of the accented letter give one question mark, and
  // the invalid byte gives another.
  EXPECT_EQ(FontText("steps 1\u20132, -80 \u2212 \u00e9\xff"), "steps 1-2, -80 - ??");
}

}  // namespace
}  // namespace vandrel
