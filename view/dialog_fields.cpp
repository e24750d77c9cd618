// The dialog's fields. Text from an input method may come in full width ("２０２５－０３－１５",
// "３５．６８"), so full-width ASCII and the minus sign U+2212 are read as their ASCII forms,
// and blanks around a field are ignored. Numbers are read as the site file and --site read
// them (a sign, digits with an optional point, an optional exponent, nothing else), without
// the locale's decimal sign.
#include "view/dialog_fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/shared/decimal_text.h"
#include "platform/shared/utf_decode.h"

namespace {

constexpr std::size_t kFieldMax = 32;  // characters of a field that can hold a value

// The field as ASCII, or "\x01" when it holds anything else or is too long.
std::string asciiField(const char* text) {
    std::string out;
    for (char32_t c : utf8CodePoints(text != nullptr ? text : "")) {
        if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
        if (c == 0x3000) c = U' ';
        if (c == 0x2212) c = U'-';
        if (c >= 0x80 || c < 0x20) return "\x01";
        out.push_back(static_cast<char>(c));
    }
    const std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    return out.size() > kFieldMax ? "\x01" : out;
}

void say(FieldMessage& message, const char* text) { std::snprintf(message.utf8, sizeof message.utf8, "%s", text); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits [from, to) as a whole number; false when empty or anything but digits.
bool readWhole(const std::string& text, std::size_t from, std::size_t to, int& value) {
    if (from >= to || to - from > 4) return false;
    value = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (!isDigit(text[i])) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}


bool readDegrees(const char* text, double lowest, double highest, double& degrees, FieldMessage& message,
                 const char* missing, const char* notNumber, const char* outOfRange) {
    message.utf8[0] = 0;
    const std::string field = asciiField(text);
    double value = 0;
    if (field.empty()) {
        say(message, missing);
        return false;
    }
    if (!readWholeDecimal(field, value)) {
        say(message, notNumber);
        return false;
    }
    if (value < lowest || value > highest) {
        say(message, outOfRange);
        return false;
    }
    degrees = value;
    return true;
}

// The date without clamping: a real calendar date of years 1 to 9999.
bool readCalendarDate(const char* text, int& year, int& month, int& day, FieldMessage& message) {
    message.utf8[0] = 0;
    const std::string field = asciiField(text);
    if (field.empty()) {
        say(message, "日付を入力してください（例: 2025-03-15）");
        return false;
    }
    const char separator = field.find('/') != std::string::npos ? '/' : '-';
    const std::size_t first = field.find(separator);
    const std::size_t second = first == std::string::npos ? first : field.find(separator, first + 1);
    int y = 0, m = 0, d = 0;
    if (second == std::string::npos || first != 4 || !readWhole(field, 0, first, y) ||
        !readWhole(field, first + 1, second, m) || second - first > 3 ||
        !readWhole(field, second + 1, field.size(), d) || field.size() - second > 3) {
        say(message, "日付は YYYY-MM-DD の形で入力してください");
        return false;
    }
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) {
        say(message, "暦にない日付です");
        return false;
    }
    year = y;
    month = m;
    day = d;
    return true;
}

constexpr const char* kClampedMessage = "時計の範囲（2015〜2034年）の端にしました";

}  // namespace

bool readDialogDate(const char* text, int& year, int& month, int& day, FieldMessage& message) {
    int y = 0, m = 0, d = 0;
    if (!readCalendarDate(text, y, m, d, message)) return false;
    if (y < kFirstYear) {
        y = kFirstYear, m = 1, d = 1;
        say(message, kClampedMessage);
    } else if (y > kLastYear) {
        y = kLastYear, m = 12, d = 31;
        say(message, kClampedMessage);
    }
    year = y;
    month = m;
    day = d;
    return true;
}

bool readDialogTime(const char* text, int& hour, int& minute, FieldMessage& message) {
    message.utf8[0] = 0;
    const std::string field = asciiField(text);
    if (field.empty()) {
        say(message, "時刻を入力してください（例: 21:00）");
        return false;
    }
    const std::size_t colon = field.find(':');
    int h = 0, m = 0;
    if (colon == std::string::npos || colon > 2 || field.size() - colon != 3 || !readWhole(field, 0, colon, h) ||
        !readWhole(field, colon + 1, field.size(), m)) {
        say(message, "時刻は HH:MM の形で入力してください");
        return false;
    }
    if (h > 23 || m > 59) {
        say(message, "時刻は 00:00 から 23:59 までです");
        return false;
    }
    hour = h;
    minute = m;
    return true;
}

bool readDialogDateAndTime(const char* dateText, const char* timeText, CivilDateTime& when,
                           FieldMessage& dateMessage, FieldMessage& timeMessage) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    const bool dateRead = readCalendarDate(dateText, y, mo, d, dateMessage);
    const bool timeRead = readDialogTime(timeText, h, mi, timeMessage);
    if (!dateRead || !timeRead) return false;
    if (y < kFirstYear) {
        when = {kFirstYear, 1, 1, 0, 0, 0};
        say(dateMessage, kClampedMessage);
    } else if (y > kLastYear) {
        when = {kLastYear, 12, 31, 23, 59, 0};
        say(dateMessage, kClampedMessage);
    } else {
        when = {y, mo, d, h, mi, 0};
    }
    return true;
}

bool readDialogLatitude(const char* text, double& degrees, FieldMessage& message) {
    return readDegrees(text, -90.0, 90.0, degrees, message, "緯度を入力してください（例: 35.68）",
                       "緯度は数で入力してください（北が正）", "緯度は -90 から 90 までです");
}

bool readDialogLongitude(const char* text, double& degrees, FieldMessage& message) {
    return readDegrees(text, -180.0, 360.0, degrees, message, "経度を入力してください（例: 139.77）",
                       "経度は数で入力してください（東が正）", "経度は -180 から 360 までです");
}
