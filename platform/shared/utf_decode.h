// Decoding of the kit's text arguments into Unicode code points, and UTF-16 to UTF-8: shared
// by the window kit and the recording kit.
#pragma once
#include <string>

// UTF-8 to code points; a malformed or overlong sequence, a surrogate or a value past
// U+10FFFF gives U+FFFD and decoding goes on at the next byte. nullptr gives nothing.
std::u32string utf8CodePoints(const char* text);
// UTF-16 to code points; an unpaired surrogate gives U+FFFD. nullptr gives nothing.
std::u32string utf16CodePoints(const char16_t* text);
// UTF-16 to UTF-8, by the same rules as utf16CodePoints.
std::string utf16ToUtf8(const char16_t* text);
