// Decoding the kit's UTF-8 and UTF-16 text arguments.
#include "platform/shared/utf_decode.h"

#include <gtest/gtest.h>

namespace {

// Each byte that fits no well-formed sequence becomes one U+FFFD, and decoding goes on at the next
// byte: ED A0 80 gives three marks, not one. In the cut sequence, E6 81 lacks its third byte and
// meets the terminating zero, which must end the text and not be taken into the sequence.
TEST(Utf8, WellFormedAndMalformedSequences) {
    struct Case {
        const char* what;
        const char* text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"ASCII", "F1 42", U"F1 42"},
        {"kanji and the degree sign", "恒星数 20.0°", U"恒星数 20.0°"},
        {"halfwidth katakana", "ﾘｾｯﾄ", U"ﾘｾｯﾄ"},
        {"four bytes", "\xF0\x9F\x8C\x99", U"\U0001F319"},
        {"a lone continuation byte", "a\x80z", U"a\uFFFDz"},
        {"a sequence cut by the end", "a\xE6\x81", U"a\uFFFD\uFFFD"},
        {"an overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"an invalid lead byte", "\xFF!", U"\uFFFD!"},
        {"empty", "", U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8CodePoints(c.text), c.expected);
    }
    // A null pointer reads as empty text, the same result as "".
    EXPECT_EQ(utf8CodePoints(nullptr), U"");
}

// A pair joins into one code point: D83C DF19 gives 10000 + (3C << 10) + 319 = 1F319, in hex. An
// unpaired half becomes one U+FFFD, and the unit after it is kept, so D83C followed by 'a' still
// yields the 'a'.
TEST(Utf16, PairsAndUnpairedSurrogates) {
    struct Case {
        const char* what;
        // Lone halves are built from unit values because a string literal cannot spell a
        // surrogate.
        std::u16string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"plain", u"経度135.0°", U"経度135.0°"},
        {"a surrogate pair", u"\U0001F319!", U"\U0001F319!"},
        {"a lone high surrogate at the end", std::u16string(1, char16_t(0xD83C)), U"\uFFFD"},
        {"a lone low surrogate", std::u16string{char16_t(0xDF19), u'a'}, U"\uFFFDa"},
        {"high then not low", std::u16string{char16_t(0xD83C), u'a'}, U"\uFFFDa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf16CodePoints(c.text.c_str()), c.expected);
        // The UTF-8 the recording kit keeps is the same text, code point for code point.
        EXPECT_EQ(utf8CodePoints(utf16ToUtf8(c.text.c_str()).c_str()), c.expected);
    }
    EXPECT_EQ(utf16CodePoints(nullptr), U"");
    EXPECT_EQ(utf16ToUtf8(nullptr), "");
}

}  // namespace
