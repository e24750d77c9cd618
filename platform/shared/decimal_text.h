// A whole text as one decimal number, by the rule the command line and the date-and-place
// dialog share: a sign, digits with an optional point, an optional exponent, and nothing
// else. Hexadecimal, "inf", "nan", blanks and a trailing character are refused, because the
// site file's reader would read them as another number than the one checked. Read with
// std::from_chars, so the locale's decimal sign plays no part.
#pragma once
#include <string>

// False, with `value` unchanged, for a text that is not such a number or not finite.
bool readWholeDecimal(const std::string& text, double& value);
