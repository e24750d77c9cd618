// Fixed-capacity UTF-16 text fields and the text-to-number rules of the data files.
// Numbers are read as the decimal number at the start of a text: leading blanks are
// skipped, reading stops at the first character that cannot continue the number, and a
// text without a number gives 0. Nothing is reported.
#pragma once
#include <cstddef>
#include <cstdint>

// Copies src into dst of `capacity` code units: at most capacity - 1 characters, always
// terminated.
void copyText16(char16_t* dst, int capacity, const char16_t* src);
// The same from 8-bit text, each byte widened to one code unit.
void copyText16(char16_t* dst, int capacity, const char* src);
// Copies at most `length` units (stops early at a terminator), at most capacity - 1 kept.
void copyText16(char16_t* dst, int capacity, const char16_t* src, std::size_t length);

int text16Length(const char16_t* text);
bool text16Equal(const char16_t* a, const char16_t* b);

// The decimal number at the start of `text` (blanks skipped, optional sign, digits, a
// point and digits, an exponent). 0 when there is none.
double leadingDecimal(const char* text);
double leadingDecimal(const char16_t* text);
// The integer at the start of `text` (blanks skipped, optional sign, digits). Values past
// the 32-bit range are held at its ends instead of overflowing.
int32_t leadingInteger(const char* text);
int32_t leadingInteger(const char16_t* text);
