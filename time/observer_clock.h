// The observer clock: where and when the sky is seen. Civil time of a zone 9 hours ahead
// of Universal Time, one-minute resolution, running between 2015-01-01 00:00 and
// 2034-12-31 23:59.
#pragma once
#include <cstddef>
#include <cstdint>

#include "time/angles.h"
#include "time/ticks.h"

constexpr int kFirstYear = 2015;
constexpr int kLastYear = 2034;
// The clock keeps civil time of this zone, hours ahead of Universal Time.
constexpr int32_t kClockZoneHours = 9;

// ObserverClock fields, with their units:
//   longitudeText, latitudeText   the site file's fields as read (UTF-16)
//   longitudeDeg/Rad              east positive, degrees and radians
//   latitudeDeg/Rad               north positive, degrees and radians
//   tCenturies                    Julian centuries from J2000.0 to 0h of the calendar date
//   daysJ2000                     days from JD 2451545.0 to 0h of the calendar date
//   siderealRad                   local mean sidereal time, radians, reduced to one turn
//   obliquityRad                  mean obliquity of the ecliptic, radians
//   stopped                       a step reached a range limit (no unit)
//   year .. minute                civil date and time of UTC+9: calendar year, month 1..12,
//                                 day 1..31, hour 0..23, minute 0..59
//   second                        wall-clock second (0..59) of the last initialisation
//   lastStepTick                  kit tick of the last step, milliseconds (31 bits)
struct ObserverClock {
    char16_t longitudeText[16];  // second field of the site line, line break included
    char16_t latitudeText[16];   // first field of the site line
    double longitudeDeg;         // east positive
    double longitudeRad;
    double latitudeDeg;  // north positive
    double latitudeRad;
    double tCenturies;  // Julian centuries from J2000.0 to 0h of the calendar date
    double daysJ2000;   // days from JD 2451545.0 to 0h of the calendar date
    double siderealRad;   // local mean sidereal time
    double obliquityRad;  // mean obliquity of the ecliptic
    bool stopped;         // a step reached a range limit; steps do nothing until a reset
    int32_t year, month, day, hour, minute;
    int32_t second;        // wall-clock second of the last initialisation; re-bases the timer
    int32_t lastStepTick;  // kit tick at the last step (or its re-based value)
};

// A civil date and time: calendar year, month 1..12, day 1..31, hour 0..23, minute and
// second 0..59; of UTC+9 where the clock uses it, of UTC where the kit's clock is read.
struct CivilDateTime {
    int32_t year, month, day, hour, minute, second;
};

// Milliseconds of real time per simulated minute, by speed index 0..10 (5 is real time).
extern const int32_t kStepIntervalMs[11];

bool isLeapYear(int32_t year);
int32_t daysInMonth(int32_t year, int32_t month);

// The site file holds one line of about 15 characters: anything larger is no site file.
constexpr std::size_t kSiteFileMaxBytes = 4096;

// Reads "location.txt" from the working directory. Returns true on failure: the file cannot
// be opened, is no regular file, holds more than kSiteFileMaxBytes, has no first line, or
// names no place on the Earth (siteIsOnTheEarth).
bool readSiteFile(ObserverClock& clock);
bool readSiteFileFrom(ObserverClock& clock, const char* path);
// The reader's whole logic on the file's bytes in memory (its first line).
bool parseSiteText(ObserverClock& clock, const unsigned char* bytes, std::size_t size);
// Fills the site texts from one site line as read (latitude, comma, longitude).
void setSiteLine(ObserverClock& clock, const char* line);
// A place on the Earth: latitude -90 to 90 degrees, longitude -180 to 360 degrees east (a
// longitude written as 0..360 east or as -180..180 both read). The site file and --site keep
// to this one rule; a latitude of 95, a longitude of -1e308 or 1e999 is no place.
bool siteDegreesOnTheEarth(double latitudeDeg, double longitudeDeg);
// True when the site texts read as a place on the Earth (siteDegreesOnTheEarth).
bool siteIsOnTheEarth(const ObserverClock& clock);

// Sets the calendar to the present instant as civil time of the clock's zone (UTC+9),
// whatever zone the computer is set to, and derives everything else.
void initFromLocalTime(ObserverClock& clock);
// The same from a given civil date and time; dates outside the range are clamped to it.
void initFromDateTime(ObserverClock& clock, const CivilDateTime& when);

// The same civil date and time `hours` later (earlier when negative), carried through the
// day, month and year; seconds and minutes are kept.
CivilDateTime shiftByHours(const CivilDateTime& when, int32_t hours);

void updateJulianDate(ObserverClock& clock);
// Local mean sidereal time of the clock's time of day on the date of `tCenturies`, radians,
// reduced to one turn keeping its sign.
double localSiderealTimeRad(const ObserverClock& clock, double tCenturies);
double meanObliquityRad(double tCenturies);
// Local mean sidereal time, degrees, not reduced: Greenwich mean sidereal time at 0h UT of
// the date of `tCenturies` (IAU 1982), advanced at the sidereal rate by `utHours` of universal
// time after that 0h (any number, also outside 0..24), plus the east longitude.
double localSiderealDeg(double tCenturies, double utHours, double longitudeDeg);

bool stepForward(ObserverClock& clock, int32_t& speedIndex, bool& forceStep);
bool stepBackward(ObserverClock& clock, int32_t& speedIndex, bool& forceStep);

