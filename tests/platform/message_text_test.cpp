/*
 * Pins down how foreign text is made fit to stand in a one-line message. Valid printable UTF-8
 * passes through, while control characters and malformed bytes become visible escapes. The quoting
 * function applies the same escapes and then limits the width, so its cases count columns of
 * escaped text, not input bytes.
 */
#include "platform/message_text.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

TEST(MessageText, EscapesWhatIsNotPrintable) {
  struct Case {
    std::string in, out;
  };
  // A backslash is doubled so that an escape stays unambiguous: a real carriage return gives \r,
  // while a typed backslash and r give \\r. The CSI input is split into two literals because a hex
  // escape would swallow the following 3 and 1 as digits.
  const Case cases[] = {
      {"16", "16"},
      {"16\r", "16\\r"},
      {"a\nb\tc", "a\\nb\\tc"},
      {"\x1b[2Jx", "\\x1b[2Jx"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x7f", "\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80", "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"\xC2\x9B" "31m", "\\xc2\\x9b31m"},    // C1 control (CSI)
      {"\xC0\xAF", "\\xc0\\xaf"},             // overlong '/'
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},    // surrogate
      {"\xE2\x82", "\\xe2\\x82"},             // cut sequence
      {"\xFF\xFE", "\\xff\\xfe"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapedForMessage(c.in), c.out) << c.in;
}

TEST(MessageText, QuotedValuesAreCutAtFortyColumns) {
  const std::string forty(40, '7');
  EXPECT_EQ(QuotedForMessage(forty), "'" + forty + "'");
  // The ellipsis comes on top of the forty columns kept and is not counted among them.
  EXPECT_EQ(QuotedForMessage(forty + "8"), "'" + forty + "\xE2\x80\xA6'");
  EXPECT_EQ(QuotedForMessage(std::string(10 << 20, ' ')), "'" + std::string(40, ' ') + "\xE2\x80\xA6'");
  // An escape is never split, and counts its width.
  EXPECT_EQ(QuotedForMessage(std::string(38, 'x') + "\r"), "'" + std::string(38, 'x') + "\\r'");
  // 39 columns plus the two of \r make 41, so the whole escape is dropped and only 39 columns
  // remain before the ellipsis.
  EXPECT_EQ(QuotedForMessage(std::string(39, 'x') + "\r"), "'" + std::string(39, 'x') + "\xE2\x80\xA6'");
  // A character of several bytes counts one column.
  std::string umlauts;
  for (int i = 0; i < 40; ++i) umlauts += "\xC3\xBC";
  EXPECT_EQ(QuotedForMessage(umlauts), "'" + umlauts + "'");
}

}  // namespace
}  // namespace vandrel
