/*
 * Checks the whole text against the grammar by hand first, and only then lets from_chars convert
 * it, so the converter never decides what counts as a number.
 */
#include "platform/shared/decimal_text.h"

#include <charconv>
#include <cmath>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool readWholeDecimal(const std::string& text, double& value) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    for (; i < text.size() && isDigit(text[i]); ++i) digits = true;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) digits = true;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "+" and "." do not.
    if (!digits) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i >= text.size() || !isDigit(text[i])) return false;
        while (i < text.size() && isDigit(text[i])) ++i;
    }
    if (i != text.size()) return false;
    // from_chars takes no leading plus.
    const char* begin = text.c_str() + (text[0] == '+' ? 1 : 0);
    double read = 0.0;
    const auto result = std::from_chars(begin, text.c_str() + text.size(), read);
    // "1e999" fits the grammar but is out of range, and is refused here before `value` is touched.
    if (result.ec != std::errc() || !std::isfinite(read)) return false;
    value = read;
    return true;
}
