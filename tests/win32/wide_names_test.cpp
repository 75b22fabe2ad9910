// File names on their way to the system's wide calls: every valid UTF-8 name
// keeps its characters, and bytes that are not UTF-8 are refused rather than
// turned into some other name.
#include <gtest/gtest.h>

#include "platform/win32/wide_names.h"

namespace {

struct Named {
  const char* utf8;
  std::u16string utf16;
};

class ValidName : public ::testing::TestWithParam<Named> {};

TEST_P(ValidName, KeepsEveryCharacter) {
  EXPECT_EQ(win32::utf16Name(GetParam().utf8), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ValidName,
    ::testing::Values(Named{"", u""}, Named{"fluffy.egg", u"fluffy.egg"},
                      Named{"caf\xC3\xA9.egg", u"caf\u00E9.egg"},
                      Named{"J\xC3\xBCrgen/fluffy", u"J\u00FCrgen/fluffy"},
                      Named{"\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
                      Named{"\xC5\xA0t\xC4\x9Bp\xC3\xA1n", u"\u0160t\u011Bp\u00E1n"},
                      // Past the first 65,536 characters: a surrogate pair.
                      Named{"egg\xF0\x9F\xA5\x9A", u"egg\U0001F95A"},
                      Named{"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\uFFFF\U0010FFFF"}));

class NotUtf8 : public ::testing::TestWithParam<const char*> {};

TEST_P(NotUtf8, IsRefused) { EXPECT_EQ(win32::utf16Name(GetParam()), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(Names, NotUtf8,
                         ::testing::Values("caf\xE9",            // Latin-1
                                           "caf\xC3",            // cut short at the end
                                           "caf\xC3.egg",        // cut short before more
                                           "\xA9",               // a lone continuation byte
                                           "\xC0\xAF",           // overlong '/'
                                           "\xE0\x80\xAF",       // overlong '/' in three bytes
                                           "\xED\xA0\x80",       // a surrogate written out
                                           "\xF4\x90\x80\x80",   // past U+10FFFF
                                           "\xF8\x88\x80\x80\x80"));  // five bytes

}  // namespace
