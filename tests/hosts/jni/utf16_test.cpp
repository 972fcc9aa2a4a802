/*
 * Tables of string pairs check conversion between UTF-8 and UTF-16, in both directions for
 * well-formed text. Malformed rows go one way only, since the bad bytes can't be recovered from
 * U+FFFD. Unpaired surrogates are checked apart, after the table.
 */
#include "hosts/jni/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hosts::jni::Utf16FromUtf8;
using hosts::jni::Utf8FromUtf16;

TEST(Utf16, WellFormedTextGoesBothWays) {
  struct Row {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // The explicit length 3 keeps the NUL and the b; built from the bare literals, both strings
  // would end after the a.
  const Row rows[] = {
      {"ascii", "score", u"score"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E9\u20AC\U0001F600"},
      {"an embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"the highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"empty", "", u""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Utf16FromUtf8(row.utf8), row.utf16);
    EXPECT_EQ(Utf8FromUtf16(row.utf16), row.utf8);
  }
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
  struct Row {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // C0 can't start a sequence, so C0 AF gives two replacements, while E0 80 AF gives one for all
  // three bytes. The literal after \xFF is split because the escape would otherwise take in the b
  // as a hex digit.
  const Row rows[] = {
      {"a byte that starts nothing", "a\xFF" "b", u"a\uFFFDb"},
      {"a stray continuation byte", "\x80", u"\uFFFD"},
      {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"an overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD"},
      {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
      {"past the last code point", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"cut short at the end", "ok\xE2\x82", u"ok\uFFFD"},
      {"cut short by the next character", "\xE2\x82z", u"\uFFFDz"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Utf16FromUtf8(row.utf8), row.utf16);
  }
  EXPECT_EQ(Utf8FromUtf16(std::u16string(1, u'\xD83D')), "\xEF\xBF\xBD");
  // A low surrogate ahead of a high one forms no pair, so each becomes its own U+FFFD (EF BF BD)
  // and the x survives.
  EXPECT_EQ(Utf8FromUtf16(std::u16string{u'\xDE00', u'\xD83D', u'x'}), "\xEF\xBF\xBD\xEF\xBF\xBDx");
}

}  // namespace
