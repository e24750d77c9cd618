// Decoding of UTF-8 and UTF-16 text into code points, never reading past the terminator, and
// UTF-16 to UTF-8.
#include "platform/shared/utf_decode.h"

// The lead byte gives the number of continuation bytes and the first bits of the code point; each
// continuation byte adds six more. Null gives an empty text.
std::u32string utf8CodePoints(const char* s) {
    std::u32string out;
    if (s == nullptr) return out;
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p != 0) {
        const unsigned char b = *p;
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            // A stray continuation byte, or a lead byte of 0xF8 and above, becomes one replacement
            // character.
            out.push_back(U'\uFFFD');
            ++p;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // The terminator is no continuation byte either, so a sequence cut short stops here
            // before anything past the end is read.
            if ((p[k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        // Smallest code point for each count of extra bytes. A longer form than needed is refused:
        // C0 80 decodes to 0, below 0x80.
        const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            // Steps over the lead byte alone, so a valid character right after a broken sequence
            // is still decoded.
            ++p;
            continue;
        }
        out.push_back(cp);
        p += extra + 1;
    }
    return out;
}

std::u32string utf16CodePoints(const char16_t* s) {
    std::u32string out;
    if (s == nullptr) return out;
    for (; *s != 0; ++s) {
        const char16_t u = *s;
        // s[1] can be read because *s is not the terminator; at the end of the text it is 0 and
        // fails the range.
        if (u >= 0xD800 && u <= 0xDBFF && s[1] >= 0xDC00 && s[1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[1] - 0xDC00));
            ++s;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out.push_back(U'\uFFFD');
        } else {
            out.push_back(u);
        }
    }
    return out;
}


// Unpaired surrogates arrive here already replaced by U+FFFD, so none is encoded in the three-byte
// branch.
std::string utf16ToUtf8(const char16_t* text) {
    std::string out;
    for (const char32_t c : utf16CodePoints(text)) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
