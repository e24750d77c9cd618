// The observer clock: calendar, Julian date, sidereal time, obliquity and minute steps.
#include "time/observer_clock.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/kit.h"
#include "platform/shared/text16.h"

const int32_t kStepIntervalMs[11] = {10, 50, 100, 300, 1500, 60000, 1500, 300, 100, 50, 10};

namespace {

// Julian Date of noon on the last day of the year before, for 2015..2034: year base +
// day of the year - 0.5 is the JD of 0h of that day (1 January is day 1).
const int32_t kYearBaseJd[20] = {2457023, 2457388, 2457754, 2458119, 2458484, 2458849, 2459215,
                                 2459580, 2459945, 2460310, 2460676, 2461041, 2461406, 2461771,
                                 2462137, 2462502, 2462867, 2463232, 2463598, 2463963};
const int32_t kDaysBeforeMonth[2][13] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335}};
const int32_t kDaysInMonth[2][13] = {{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                     {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// The sidereal day is shorter than the solar day: one hour of universal time turns the
// Earth by 15 x 1.00273790935 degrees against the stars.
constexpr double kSiderealDegPerHour = 15.0 * 1.00273790935;

int clampInt(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

void toFirstMinuteOfYear(ObserverClock& clock) {
    clock.month = 1;
    clock.day = 1;
    clock.hour = 0;
    clock.minute = 0;
}

void toLastMinuteOfYear(ObserverClock& clock) {
    clock.month = 12;
    clock.day = 31;
    clock.hour = 23;
    clock.minute = 59;
}

// A step has run past an end of the clock's range: the clock stays at that end and time
// stands still.
void stopAtRangeEnd(ObserverClock& clock, int32_t& speedIndex) {
    clock.stopped = true;
    speedIndex = 0;
}

void finishStep(ObserverClock& clock, bool& forceStep) {
    updateJulianDate(clock);
    clock.siderealRad = localSiderealTimeRad(clock, clock.tCenturies);
    forceStep = false;
    clock.obliquityRad = meanObliquityRad(clock.tCenturies);
}

// What both directions share: whether a step is due (not stopped, and the interval of the
// speed has passed or the step is forced), and the timer taken. True when a step is due;
// `move` tells whether the time moves (false for a forced step, which only re-bases the
// timer).
bool stepDue(ObserverClock& clock, int32_t speedIndex, bool forceStep, bool& move) {
    if (clock.stopped) return false;
    if (!forceStep) {
        const int32_t intervalMs = kStepIntervalMs[clampInt(speedIndex, 0, 10)];
        if (elapsedTickMs(kitTickMs(), clock.lastStepTick) < intervalMs) return false;
    }
    clock.lastStepTick = kitTickMs();
    if (forceStep) {
        // Re-base to the wall clock's second, so that after an initialisation the first
        // real-time minute falls on the wall clock's next minute.
        clock.lastStepTick = static_cast<int32_t>(
            (static_cast<uint32_t>(clock.lastStepTick) - static_cast<uint32_t>(clock.second) * 1000u) & 0x7fffffffu);
    }
    move = !forceStep;
    return true;
}

}  // namespace

bool isLeapYear(int32_t year) {
    if (year % 400 == 0) return true;
    if (year % 4 != 0) return false;
    if (year % 100 == 0) return false;
    return true;
}

int32_t daysInMonth(int32_t year, int32_t month) {
    return kDaysInMonth[isLeapYear(year) ? 1 : 0][clampInt(month, 1, 12)];
}

void setSiteLine(ObserverClock& clock, const char* line) {
    // The line as read: at most 31 characters, its line break included when it fits.
    char buffer[32];
    std::size_t n = 0;
    for (; n < 31 && line[n] != 0; ++n) {
        buffer[n] = line[n];
        if (line[n] == '\n') {
            ++n;
            break;
        }
    }
    buffer[n] = 0;
    const char* comma = std::strchr(buffer, ',');
    char latitude[32] = {};
    if (comma != nullptr) {
        std::memcpy(latitude, buffer, static_cast<std::size_t>(comma - buffer));
        copyText16(clock.latitudeText, 16, latitude);
        copyText16(clock.longitudeText, 16, comma + 1);
    } else {
        copyText16(clock.latitudeText, 16, buffer);
        clock.longitudeText[0] = 0;
    }
}

bool siteDegreesOnTheEarth(double latitudeDeg, double longitudeDeg) {
    // The comparisons are false for a NaN; an infinity lies outside the ranges.
    return latitudeDeg >= -90.0 && latitudeDeg <= 90.0 && longitudeDeg >= -180.0 && longitudeDeg <= 360.0;
}

bool siteIsOnTheEarth(const ObserverClock& clock) {
    return siteDegreesOnTheEarth(leadingDecimal(clock.latitudeText), leadingDecimal(clock.longitudeText));
}

bool parseSiteText(ObserverClock& clock, const unsigned char* bytes, std::size_t size) {
    // An empty file has no first line.
    if (size == 0) return true;
    // The first line: at most 31 characters, its line break when it fits, after a UTF-8
    // byte-order mark that an editor may have put before it. A NUL byte inside the line
    // ends the text there, as it ends any C text.
    char line[3 + 32] = {};
    std::size_t n = 0;
    while (n < sizeof line - 1 && n < size) {
        line[n] = static_cast<char>(bytes[n]);
        if (line[n++] == '\n') break;
    }
    const bool byteOrderMark = std::strncmp(line, "\xEF\xBB\xBF", 3) == 0;
    setSiteLine(clock, byteOrderMark ? line + 3 : line);
    return !siteIsOnTheEarth(clock);
}

bool readSiteFileFrom(ObserverClock& clock, const char* path) {
    std::vector<unsigned char> bytes;
    if (!kitReadFile(path, bytes, kSiteFileMaxBytes)) return true;
    return parseSiteText(clock, bytes.data(), bytes.size());
}

bool readSiteFile(ObserverClock& clock) { return readSiteFileFrom(clock, "location.txt"); }

void initFromDateTime(ObserverClock& clock, const CivilDateTime& when) {
    CivilDateTime t = when;
    if (t.year < kFirstYear) {
        t = {kFirstYear, 1, 1, 0, 0, t.second};
    } else if (t.year > kLastYear) {
        t = {kLastYear, 12, 31, 23, 59, t.second};
    }
    clock.year = t.year;
    clock.month = clampInt(t.month, 1, 12);
    clock.day = clampInt(t.day, 1, daysInMonth(clock.year, clock.month));
    clock.hour = clampInt(t.hour, 0, 23);
    clock.minute = clampInt(t.minute, 0, 59);
    clock.second = clampInt(t.second, 0, 59);

    clock.longitudeDeg = leadingDecimal(clock.longitudeText);
    clock.longitudeRad = clock.longitudeDeg * kDegToRad;
    clock.latitudeDeg = leadingDecimal(clock.latitudeText);
    clock.latitudeRad = clock.latitudeDeg * kDegToRad;

    updateJulianDate(clock);
    clock.siderealRad = localSiderealTimeRad(clock, clock.tCenturies);
    clock.stopped = false;
    clock.obliquityRad = meanObliquityRad(clock.tCenturies);
}

CivilDateTime shiftByHours(const CivilDateTime& when, int32_t hours) {
    CivilDateTime t = when;
    // Whole days first, then the hours left over; each day carries through month and year.
    int32_t days = hours / 24;
    t.hour += hours % 24;
    if (t.hour >= 24) {
        t.hour -= 24;
        ++days;
    } else if (t.hour < 0) {
        t.hour += 24;
        --days;
    }
    for (; days > 0; --days) {
        if (++t.day > daysInMonth(t.year, t.month)) {
            t.day = 1;
            if (++t.month == 13) {
                t.month = 1;
                ++t.year;
            }
        }
    }
    for (; days < 0; ++days) {
        if (--t.day == 0) {
            if (--t.month == 0) {
                t.month = 12;
                --t.year;
            }
            t.day = daysInMonth(t.year, t.month);
        }
    }
    return t;
}

void initFromLocalTime(ObserverClock& clock) {
    KitDateTime now{};
    kitUtcDateTime(now);
    const CivilDateTime utc{now.year, now.month, now.day, now.hour, now.minute, now.second};
    initFromDateTime(clock, shiftByHours(utc, kClockZoneHours));
}

void updateJulianDate(ObserverClock& clock) {
    const int leap = isLeapYear(clock.year) ? 1 : 0;
    const int yearIndex = clampInt(clock.year - kFirstYear, 0, 19);
    clock.daysJ2000 = (kYearBaseJd[yearIndex] + kDaysBeforeMonth[leap][clampInt(clock.month, 1, 12)]) +
                      (clock.day - 0.5) - 2451545.0;
    clock.tCenturies = clock.daysJ2000 / 36525.0;
}

double localSiderealDeg(double tCenturies, double utHours, double longitudeDeg) {
    const double t = tCenturies;
    // Greenwich mean sidereal time at 0h UT (IAU 1982), seconds of time to degrees.
    const double greenwichAt0hDeg =
        (24110.54841 + 8640184.812866 * t + 0.093104 * t * t - 6.2e-6 * t * t * t) * 15.0 / 60.0 / 60.0;
    return greenwichAt0hDeg + utHours * kSiderealDegPerHour + longitudeDeg;
}

double localSiderealTimeRad(const ObserverClock& clock, double tCenturies) {
    // Universal time of day: the clock is 9 hours ahead; it advances at the sidereal rate.
    const double utHours = (clock.hour - kClockZoneHours) + clock.minute / 60.0;
    return reduceToTurnDeg(localSiderealDeg(tCenturies, utHours, clock.longitudeDeg)) * kDegToRad;
}

double meanObliquityRad(double tCenturies) {
    const double t = tCenturies;
    return (23.439291 - 0.01300417 * t - 1.64e-7 * t * t + 5.036e-7 * t * t * t) * kDegToRad;
}

bool stepForward(ObserverClock& clock, int32_t& speedIndex, bool& forceStep) {
    bool move = false;
    if (!stepDue(clock, speedIndex, forceStep, move)) return false;
    if (move) ++clock.minute;
    if (clock.minute == 60) {
        ++clock.hour;
        clock.minute = 0;
    }
    if (clock.hour == 24) {
        ++clock.day;
        clock.hour = 0;
    }
    if (clock.day == daysInMonth(clock.year, clock.month) + 1) {
        clock.day = 1;
        ++clock.month;
    }
    if (clock.month == 13) {
        if (clock.year == kLastYear) {
            toLastMinuteOfYear(clock);
            stopAtRangeEnd(clock, speedIndex);
        } else {
            ++clock.year;
            toFirstMinuteOfYear(clock);
        }
    }
    finishStep(clock, forceStep);
    return true;
}

bool stepBackward(ObserverClock& clock, int32_t& speedIndex, bool& forceStep) {
    bool move = false;
    if (!stepDue(clock, speedIndex, forceStep, move)) return false;
    if (move) --clock.minute;
    if (clock.minute == -1) {
        --clock.hour;
        clock.minute = 59;
    }
    if (clock.hour == -1) {
        --clock.day;
        clock.hour = 23;
    }
    if (clock.day == 0) {
        --clock.month;
        if (clock.month >= 1) clock.day = daysInMonth(clock.year, clock.month);
    }
    if (clock.month == 0) {
        if (clock.year == kFirstYear) {
            toFirstMinuteOfYear(clock);
            stopAtRangeEnd(clock, speedIndex);
        } else {
            --clock.year;
            toLastMinuteOfYear(clock);
        }
    }
    finishStep(clock, forceStep);
    return true;
}
