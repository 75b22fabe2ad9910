// Long names in the built-in chooser: wrapped in the list, their end shown in
// the name field, with a typeface of fixed-width characters.
#include <gtest/gtest.h>

#include "platform/host/desktop/text_fit.h"

namespace {

using host::desktop::fieldTail;
using host::desktop::wrapToWidth;
using Lines = std::vector<std::string>;

// 7 pixels a character; a UTF-8 character counts once.
int fixedWidth(std::string_view text) {
  int characters = 0;
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters * 7;
}

constexpr int kTenCharacters = 70;

std::string joined(const Lines& lines) {
  std::string all;
  for (const std::string& line : lines) all += line;
  return all;
}

TEST(TextFit, WrapsLongNamesWithoutLosingAnyOfThem) {
  struct Case {
    const char* text;
    Lines lines;
  };
  const Case cases[] = {
      {"bob.egg", {"bob.egg"}},
      {"", {""}},
      // Broken after a separator in the line's second half...
      {"my-purple-wuzzle.egg", {"my-purple-", "wuzzle.egg"}},
      {"a long day.egg", {"a long ", "day.egg"}},
      // ...not after one so early the line would be mostly empty...
      {"a-bcdefghijklm.egg", {"a-bcdefghi", "jklm.egg"}},
      // ...and where there is none, where the width runs out.
      {"abcdefghijklmnopqrstuvwxyz", {"abcdefghij", "klmnopqrst", "uvwxyz"}},
      // UTF-8 characters stay whole.
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.egg",
       {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9.egg"}},
  };
  for (const Case& c : cases) {
    Lines lines = wrapToWidth(c.text, kTenCharacters, fixedWidth, 11);
    EXPECT_EQ(lines, c.lines) << c.text;
    EXPECT_EQ(joined(lines), c.text) << "every character is shown, in order";
    for (const std::string& line : lines) EXPECT_LE(fixedWidth(line), kTenCharacters) << c.text;
  }
}

TEST(TextFit, ANameLongerThanItsLinesKeepsItsStartAndSaysSo) {
  Lines lines = wrapToWidth("abcdefghijklmnopqrstuvwxyz", kTenCharacters, fixedWidth, 2);
  EXPECT_EQ(lines, (Lines{"abcdefghij", "klmnopq..."}));
  EXPECT_EQ(wrapToWidth("abc", kTenCharacters, fixedWidth, 0), Lines{});
}

TEST(TextFit, TooNarrowForOneCharacterStillAdvances) {
  EXPECT_EQ(wrapToWidth("abc", 3, fixedWidth, 5), (Lines{"a", "b", "c"}));
}

TEST(TextFit, FieldShowsTheEndOfANameTooWideForIt) {
  EXPECT_EQ(fieldTail("bob_", kTenCharacters, fixedWidth), "bob_");
  EXPECT_EQ(fieldTail("abcdefghij", kTenCharacters, fixedWidth), "abcdefghij") << "exactly as wide as the field";
  EXPECT_EQ(fieldTail("a-rather-long-name.egg_", kTenCharacters, fixedWidth), "...me.egg_");
  EXPECT_EQ(fieldTail("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x",
                      kTenCharacters, fixedWidth),
            "...\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x");
  EXPECT_EQ(fieldTail("abcdefghijk", 14, fixedWidth), "...") << "no room beside the ellipsis";
}

}  // namespace
