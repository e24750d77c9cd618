// Fixed-capacity UTF-16 text and the reading of numbers at the start of a text.
#include "platform/shared/text16.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <system_error>

void copyText16(char16_t* dst, int capacity, const char16_t* src, std::size_t length) {
    if (capacity <= 0) return;
    std::size_t i = 0;
    const std::size_t keep = static_cast<std::size_t>(capacity - 1);
    for (; i < keep && i < length && src[i] != 0; ++i) dst[i] = src[i];
    dst[i] = 0;
}

void copyText16(char16_t* dst, int capacity, const char16_t* src) {
    copyText16(dst, capacity, src, static_cast<std::size_t>(capacity));
}

void copyText16(char16_t* dst, int capacity, const char* src) {
    if (capacity <= 0) return;
    int i = 0;
    for (; i < capacity - 1 && src[i] != 0; ++i) dst[i] = static_cast<unsigned char>(src[i]);
    dst[i] = 0;
}

int text16Length(const char16_t* text) {
    int n = 0;
    while (text[n] != 0) ++n;
    return n;
}

bool text16Equal(const char16_t* a, const char16_t* b) {
    for (;; ++a, ++b) {
        if (*a != *b) return false;
        if (*a == 0) return true;
    }
}

namespace {

bool isBlank(unsigned c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(unsigned c) { return c >= '0' && c <= '9'; }

// Copies the longest prefix that reads as a decimal number (after blanks) into an ASCII
// buffer, so that exactly that is converted and nothing else: no hexadecimal, no "inf" or
// "nan", whatever the locale. The texts of the data files are shorter than the buffer; a
// longer number keeps its leading characters. The conversion is std::from_chars, rounded
// to nearest as the C library's strtod, at a third of its time (the catalogue reads 80000
// numbers); a number past the range of a double goes to strtod for its infinity or zero.
template <typename Char>
double leadingDecimalOf(const Char* text) {
    char buffer[192];
    std::size_t n = 0;
    auto take = [&](Char c) {
        if (n + 1 < sizeof buffer) buffer[n++] = static_cast<char>(c);
    };
    auto digitAt = [&](std::size_t k) { return isDigit(static_cast<unsigned>(text[k])); };
    std::size_t i = 0;
    while (isBlank(static_cast<unsigned>(text[i]))) ++i;
    if (text[i] == '+' || text[i] == '-') take(text[i++]);
    bool digits = false;
    for (; digitAt(i); ++i, digits = true) take(text[i]);
    if (text[i] == '.') {
        take(text[i++]);
        for (; digitAt(i); ++i, digits = true) take(text[i]);
    }
    if (!digits) return 0.0;
    if (text[i] == 'e' || text[i] == 'E') {
        std::size_t j = i + 1;
        if (text[j] == '+' || text[j] == '-') ++j;
        if (digitAt(j)) {
            for (; i < j; ++i) take(text[i]);
            for (; digitAt(i); ++i) take(text[i]);
        }
    }
    buffer[n] = 0;
    double value = 0.0;
    const char* first = buffer[0] == '+' ? buffer + 1 : buffer;
    if (std::from_chars(first, buffer + n, value).ec == std::errc()) return value;
    return std::strtod(buffer, nullptr);
}

template <typename Char>
int32_t leadingIntegerOf(const Char* text) {
    std::size_t i = 0;
    while (isBlank(static_cast<unsigned>(text[i]))) ++i;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    long long value = 0;
    for (; isDigit(static_cast<unsigned>(text[i])); ++i) {
        if (value <= INT_MAX) value = value * 10 + (static_cast<long long>(text[i]) - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

double leadingDecimal(const char* text) { return leadingDecimalOf(text); }
double leadingDecimal(const char16_t* text) { return leadingDecimalOf(text); }
int32_t leadingInteger(const char* text) { return leadingIntegerOf(text); }
int32_t leadingInteger(const char16_t* text) { return leadingIntegerOf(text); }
