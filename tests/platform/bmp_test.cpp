/*
 * These tests check the BMP encoder and decoder byte by byte in memory, then SaveBmp and LoadBmp
 * on real files, and last the packed form of a picture. Most cases build a Picture, send it
 * through one way out and back, and compare the result with the original. Failure cases compare
 * the whole error text, so a changed message breaks them as much as a changed behaviour. Input
 * pixels come from a seeded generator, which makes a failing case repeat exactly.
 */
#include "platform/bmp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <tuple>

#include "platform/error.h"
#include "platform/packed_picture.h"
#include "test_support.h"

namespace vandrel {
namespace {

// Reads four bytes, lowest first. The top byte is widened to 32 unsigned bits before its shift,
// because a plain byte becomes an int and a value of 128 or more would shift into the sign bit.
// There is no bounds check, so callers check the size first.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The same size and seed give the same picture, since the generator is plain unsigned arithmetic
// that wraps. The lowest eight bits of the seed are left out of the colours because they repeat
// after few steps.
Picture Noise(int w, int h, unsigned seed) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      p.SetPixel(x, y, {std::uint8_t(seed >> 8), std::uint8_t(seed >> 16), std::uint8_t(seed >> 24)});
    }
  return p;
}

// Each test gets its own fixture object and so its own directory; files of one test are not seen
// by another.
class BmpFiles : public ::testing::Test {
 protected:
  vandrel::test::TempDir dir;
};

TEST(Bmp, HeaderAndBottomUpPaddedRows) {
  Picture p(3, 2);
  p.SetPixel(0, 0, {1, 2, 3});     // top left
  p.SetPixel(2, 1, {10, 20, 30});  // bottom right
  const std::vector<std::uint8_t> b = EncodeBmp(p);
  const std::size_t row = 12;  // 9 bytes padded to 12
  // This check stops the test on a mismatch, because the lines below index up to byte 69 of the
  // expected 78.
  ASSERT_EQ(b.size(), 54 + 2 * row);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 2), b.size());
  EXPECT_EQ(U32(b, 6), 0u);
  EXPECT_EQ(U32(b, 10), 54u);
  EXPECT_EQ(U32(b, 14), 40u);
  EXPECT_EQ(U32(b, 18), 3u);
  // A positive height marks rows stored from the bottom up.
  EXPECT_EQ(U32(b, 22), 2u);
  EXPECT_EQ(U16(b, 26), 1);
  EXPECT_EQ(U16(b, 28), 24);
  EXPECT_EQ(U32(b, 30), 0u);
  EXPECT_EQ(U32(b, 34), 2 * row);
  EXPECT_EQ(U32(b, 46), 0u);
  EXPECT_EQ(U32(b, 50), 0u);
  // First stored row is the bottom row, pixels as B, G, R, then zero padding.
  EXPECT_EQ(b[54 + 6], 30);
  EXPECT_EQ(b[54 + 7], 20);
  EXPECT_EQ(b[54 + 8], 10);
  // Three pixels take bytes 0 to 8 of the row, so bytes 9 to 11 are padding.
  EXPECT_EQ(b[54 + 9], 0);
  EXPECT_EQ(b[54 + 11], 0);
  // The top row is stored second, from byte 66. Its first pixel {1, 2, 3} appears as 3, 2, 1, and
  // the untouched pixel after it is white.
  EXPECT_EQ(b[54 + row], 3);
  EXPECT_EQ(b[54 + row + 2], 1);
  EXPECT_EQ(b[54 + row + 3], 255);
}

TEST(Bmp, DecodesTopDownRowsAndRejectsOtherFormats) {
  const Picture p = Noise(5, 4, 7);
  std::vector<std::uint8_t> b = EncodeBmp(p);
  EXPECT_EQ(DecodeBmp(b), p);

  // The same pixels stored top row first (negative height).
  std::vector<std::uint8_t> topDown = b;
  // Five pixels take 15 bytes, padded to 16.
  const std::size_t row = 16;
  for (std::size_t y = 0; y < 4; ++y)
    std::copy_n(b.begin() + 54 + (3 - y) * row, row, topDown.begin() + 54 + y * row);
  const std::int32_t minus4 = -4;
  // Bytes 22 to 25 hold the height. The copy uses the machine's own byte order, so it matches the
  // file only on a little-endian one.
  std::memcpy(&topDown[22], &minus4, 4);
  EXPECT_EQ(DecodeBmp(topDown), p);

  // The missing byte is only padding of the last stored row, yet the decoder must still refuse the
  // data.
  std::vector<std::uint8_t> truncated(b.begin(), b.end() - 1);
  EXPECT_THROW(DecodeBmp(truncated), Error);
  std::vector<std::uint8_t> bits32 = b;
  bits32[28] = 32;
  EXPECT_THROW(DecodeBmp(bits32), Error);
  std::vector<std::uint8_t> notBmp = b;
  notBmp[0] = 'X';
  EXPECT_THROW(DecodeBmp(notBmp), Error);
}

TEST_F(BmpFiles, SavedFileReadsBackIdentical) {
  // The widths cover rows with and without padding: 450 pixels make 1350 bytes and are stored as
  // 1352, 700 make 2100 and need none, and a single pixel takes 4.
  for (auto [w, h] : {std::pair{450, 350}, {700, 700}, {200, 385}, {1, 1}, {7, 3}}) {
    const Picture p = Noise(w, h, static_cast<unsigned>(w * h));
    const std::string path = dir / "p.bmp";
    SaveBmp(p, path);
    EXPECT_EQ(std::filesystem::file_size(path), 54 + ((w * 3 + 3) / 4 * 4) * std::uintmax_t(h));
    EXPECT_EQ(LoadBmp(path), p);
  }
}

TEST_F(BmpFiles, SaveOverwritesAnExistingFile) {
  const std::string path = dir / "p.bmp";
  SaveBmp(Noise(40, 40, 1), path);
  // The second file needs 70 bytes where the first took 4854, so the reload must not see the
  // earlier size or pixels.
  SaveBmp(Picture(2, 2), path);
  EXPECT_EQ(LoadBmp(path), Picture(2, 2));
}

TEST_F(BmpFiles, AFullDiskLeavesTheEarlierPicture) {
  const std::string path = dir / "phase.bmp";
  SaveBmp(Picture(2, 2), path);
  // The noise picture needs 473254 bytes, far over the limit of 4096, so the write fails after the
  // target already holds a good picture.
  EXPECT_EQ(vandrel::test::ErrorUnderFileSizeLimit(4096, [&] { SaveBmp(Noise(450, 350, 3), path); }),
            "Cannot write file " + path + ": File too large");
  EXPECT_EQ(LoadBmp(path), Picture(2, 2));
  // A single name in the directory shows that the failed save left no partial file beside the old
  // one.
  EXPECT_EQ(vandrel::test::FileNames(dir.path()).size(), 1u);
}

TEST_F(BmpFiles, FileThatCannotBeCreatedRaisesAnErrorNamingIt) {
  const std::string path = dir / "missing/phase.bmp";
  EXPECT_EQ(vandrel::test::ErrorMessage([&] { SaveBmp(Picture(2, 2), path); }),
            "Cannot create file " + path + ": No such file or directory");
  // The missing parent directory is not created on the way.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_THROW(LoadBmp(path), Error);
}

// An imported picture is read only from a regular file, and only up to a
// size no chart page comes near.
TEST_F(BmpFiles, OnlyARegularFileOfBoundedSizeIsRead) {
  for (const vandrel::test::SpecialFile kind : vandrel::test::kSpecialFiles) {
    const std::string path = dir / vandrel::test::SpecialFileName(kind);
    ASSERT_TRUE(vandrel::test::MakeSpecialFile(kind, path)) << path;
    EXPECT_EQ(vandrel::test::ErrorMessage([&] { LoadBmp(path); }), path + " is not a regular file");
  }
  const std::string huge = dir / "huge.bmp";
  // The file starts as a valid picture, so only its size can be the reason for the refusal.
  SaveBmp(Picture(2, 2), huge);
  std::filesystem::resize_file(huge, kLargestLoadedBmpBytes + 1);  // sparse: takes no disk
  EXPECT_EQ(vandrel::test::ErrorMessage([&] { LoadBmp(huge); }),
            "Cannot read file " + huge + ": larger than 64 MB");
  EXPECT_EQ(vandrel::test::ErrorMessage([&] { LoadBmp(dir / "none.bmp"); }),
            "Cannot open file " + dir / "none.bmp" + ": No such file or directory");
}

// Writes to this device fail as if the disk were full. Systems without it skip the test.
TEST(Bmp, FailedWriteIsAnError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(vandrel::test::ErrorMessage([] { SaveBmp(Picture(450, 350), "/dev/full"); }),
            "Cannot write file /dev/full: No space left on device");
  // A failed save must not remove the device node it was pointed at.
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// Runs read back from elsewhere (a temporary file) are taken only when they
// cover the picture exactly: a wrong count would write past its pixels.
TEST(PackedPicture, RunsFromElsewhereMustCoverThePicture) {
  const Picture p = Noise(30, 20, 5);
  const PackedPicture packed(p);
  const std::vector<std::uint8_t> runs(packed.Runs().begin(), packed.Runs().end());
  EXPECT_EQ(PackedPicture::FromRuns(30, 20, runs).Unpack(), p);
  std::vector<std::uint8_t> longer = runs;
  longer[0] = static_cast<std::uint8_t>(longer[0] + 1);
  std::vector<std::uint8_t> cut(runs.begin(), runs.end() - 1);
  // The last case has two negative sides whose product is 600, the same as 30 x 20, so comparing
  // pixel counts alone would accept it.
  for (const auto& [w, h, bytes] : {std::tuple{30, 20, longer}, {30, 20, cut}, {30, 21, runs}, {-30, -20, runs}})
    EXPECT_EQ(vandrel::test::ErrorMessage([&] { PackedPicture::FromRuns(w, h, bytes); })
                  .rfind("a packed picture's runs do not cover its ", 0),
              0u);
}

TEST(PackedPicture, UnpacksByteIdentical) {
  Picture chartLike(450, 350);
  chartLike.Fill(kBlack);
  for (int x = 0; x < 450; ++x) {
    chartLike.SetPixel(x, 25, kRed);
    // The yellow pixel moves seven rows per column, as in 280, 287, 294, which breaks up the long
    // black runs of rows 280 to 309.
    chartLike.SetPixel(x, 280 + (x * 7) % 30, kYellow);
  }
  Picture oneColour(700, 700);  // runs longer than one count can hold
  // Grey runs ended by a pixel that differs only in its second or last byte,
  // also right at the longest run.
  Picture nearlyBlack(300, 300);
  nearlyBlack.Fill(kBlack);
  for (int x : {0, 7, 8, 9, 150, 299}) nearlyBlack.SetPixel(x, 3, {0, 0, 1});
  for (int x : {1, 100, 298}) nearlyBlack.SetPixel(x, 200, {0, 2, 0});
  nearlyBlack.SetPixel(65535 % 300, 65535 / 300, {0, 0, 9});
  nearlyBlack.SetPixel(65536 % 300, 65536 / 300, {0, 9, 9});
  const std::vector<Picture> cases = {chartLike,          oneColour,       nearlyBlack,
                                      Noise(450, 350, 3), Noise(1, 1, 4), Picture()};
  for (const Picture& p : cases) {
    const PackedPicture packed(p);
    EXPECT_EQ(packed.Unpack(), p);
    // The target starts with another size, so UnpackInto has to replace its dimensions as well as
    // its pixels.
    Picture reused(3, 3);
    packed.UnpackInto(reused);
    EXPECT_EQ(reused, p);
  }
  // The raw pixels take 450 x 350 x 3 = 472500 bytes.
  EXPECT_LT(PackedPicture(chartLike).ByteSize(), 10000u);
}

}  // namespace
}  // namespace vandrel
