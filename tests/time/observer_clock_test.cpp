/*
 * Checks the observer's clock, from civil date and site to day count, sidereal angle and minute
 * steps, against known values, an independent calendar count and freshly started clocks. A clock
 * gets its site first and its date second; the step functions then move it according to the tick
 * that the test sets in the recording kit. That tick and the kit's date live outside the clock, so
 * tests of step timing or of the displayed present set them first. The site tests go through real
 * files. There a true result means a fault, while a true result from a step function means that
 * the step was due and was handled.
 */
#include "time/observer_clock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/record/kit_record.h"
#include "platform/shared/text16.h"

namespace {

// The default longitude of 135 degrees is 9 x 15, the meridian of UTC+9. Seconds always start at
// 0, so a test that needs others starts from the kit's date instead.
ObserverClock clockAt(int year, int month, int day, int hour, int minute, const char* site = "35.0,135.0\n") {
    ObserverClock clock{};
    setSiteLine(clock, site);
    // The site has to be in place by now, because the start computes the sidereal angle, which
    // includes the longitude.
    initFromDateTime(clock, {year, month, day, hour, minute, 0});
    return clock;
}

// The clock at year, month, day, hour and minute, its step interval long past at any speed.
ObserverClock clockDueToStep(const int (&from)[5]) {
    // Both ends of the interval are fixed after the start, so the elapsed time is 100000 - 0 =
    // 100000 ms whatever tick an earlier test left in the kit.
    ObserverClock clock = clockAt(from[0], from[1], from[2], from[3], from[4]);
    clock.lastStepTick = 0;
    kitRecordSetTick(100000);
    return clock;
}

// The angle comes back as the clock holds it, so a difference of two of them can be negative or
// pass through 360; callers bring it into one turn themselves.
double lstDeg(const ObserverClock& clock) { return toDeg(clock.siderealRad); }

// Days from 2000-01-01 to a civil date, by the proleptic Gregorian day count: an
// independent check of the clock's year-base and month tables.
long daysFromCivil(long y, long m, long d) {
    // The year is made to begin in March, which puts the leap day at its end: January and February
    // count as months 10 and 11 of the year before.
    y -= m <= 2;
    // Integer division truncates towards zero, so a negative year is moved down by 399 first to
    // land in the 400-year era that contains it.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives (0 + 2) / 5 = 0, and 1 January gives (153
    // x 10 + 2) / 5 = 306.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days; 719468 moves the origin to 1970-01-01 and 10957 on to 2000-01-01.
    // For that date y is 1999, era 4, yoe 399 and doe 146037, so 584388 + 146037 - 719468 - 10957
    // = 0.
    return era * 146097 + doe - 719468 - 10957;
}

TEST(ObserverClock, JulianDateOfEveryMonthStartMatchesTheCivilCalendar) {
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // Started at noon although the expected count is that of 0h: the hour must not enter
            // the day count.
            const ObserverClock clock = clockAt(year, month, 1, 12, 0);
            // JD 2451545.0 is 2000-01-01 12h, so 0h of a date lies half a day before its count.
            EXPECT_DOUBLE_EQ(clock.daysJ2000, static_cast<double>(daysFromCivil(year, month, 1)) - 0.5) << year << "-" << month;
        }
    }
    // Fifteen years with four leap days (2000, 2004, 2008, 2012) make 5479 days, less the half
    // day. A century is 36525 days, so 5478.5 / 36525 = 0.149993155.
    EXPECT_DOUBLE_EQ(clockAt(2015, 1, 1, 0, 0).daysJ2000, 5478.5);
    EXPECT_NEAR(clockAt(2015, 1, 1, 0, 0).tCenturies, 0.149993155, 1e-9);
    EXPECT_DOUBLE_EQ(clockAt(2020, 1, 1, 0, 0).daysJ2000, 7304.5);
    EXPECT_NEAR(clockAt(2020, 1, 1, 0, 0).tCenturies, 0.199986310, 1e-9);
}

TEST(ObserverClock, LeapYearsFollowTheGregorianRule) {
    // 2000 and 2100 tell the full rule from a plain every-fourth-year one: both divide by 100, but
    // only 2000 divides by 400.
    EXPECT_TRUE(isLeapYear(2016));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_FALSE(isLeapYear(2100));
    EXPECT_FALSE(isLeapYear(2015));
    EXPECT_EQ(daysInMonth(2016, 2), 29);
    EXPECT_EQ(daysInMonth(2015, 2), 28);
}

TEST(ObserverClock, SiderealTimeAdvancesAtTheSiderealRateFromNineOClock) {
    // 09:00 of the clock is 0h UT: the sidereal time is GMST at 0h plus the longitude.
    EXPECT_NEAR(lstDeg(clockAt(2020, 1, 1, 9, 0)), 235.12182, 1e-5);
    // Twelve hours of universal time later the Earth has turned 12 x 15.0410686 degrees.
    const double advance = lstDeg(clockAt(2020, 1, 1, 21, 0)) - lstDeg(clockAt(2020, 1, 1, 9, 0));
    // fmod keeps the sign of its first argument, so two whole turns are added to make it positive
    // without changing the angle. The expected advance is 180 x 1.00273790935 = 180.49282 degrees.
    EXPECT_NEAR(std::fmod(advance + 720.0, 360.0), std::fmod(12 * 15.0 * 1.00273790935, 360.0), 1e-9);
    // Before 09:00 the time of day is negative universal time of the same date.
    const double early = lstDeg(clockAt(2020, 1, 1, 3, 30)) - lstDeg(clockAt(2020, 1, 1, 9, 0));
    // 03:30 is 5.5 hours before 09:00, or 82.72588 degrees back, which appears as 277.27412 after
    // the wrap.
    EXPECT_NEAR(std::fmod(early + 720.0, 360.0), 360.0 - 5.5 * 15.0 * 1.00273790935, 1e-9);
}

TEST(ObserverClock, DayCountIsFixedWithinTheDayWhileSiderealTimeMoves) {
    const ObserverClock morning = clockAt(2026, 12, 13, 0, 0);
    const ObserverClock evening = clockAt(2026, 12, 13, 23, 59);
    // Exact equality is intended: both values come from the date alone, so the time of day may not
    // alter even the last bit.
    EXPECT_EQ(morning.daysJ2000, evening.daysJ2000);
    EXPECT_EQ(morning.tCenturies, evening.tCenturies);
    EXPECT_NE(morning.siderealRad, evening.siderealRad);
    // About 47 arcseconds a century less than 23.439291 degrees at J2000.0.
    EXPECT_NEAR(toDeg(evening.obliquityRad), 23.439291 - 0.01300417 * evening.tCenturies, 1e-8);
}

// Both arrays hold year, month, day, hour and minute, in the argument order of clockAt.
struct StepCase {
    int from[5];
    int to[5];
    bool forward;
};

TEST(ObserverClock, MinuteStepsCarryThroughTheCalendar) {
    const StepCase cases[] = {
        {{2015, 2, 28, 23, 59}, {2015, 3, 1, 0, 0}, true},
        {{2016, 2, 28, 23, 59}, {2016, 2, 29, 0, 0}, true},
        {{2015, 12, 31, 23, 59}, {2016, 1, 1, 0, 0}, true},
        {{2020, 7, 31, 23, 59}, {2020, 8, 1, 0, 0}, true},
        {{2020, 7, 31, 10, 59}, {2020, 7, 31, 11, 0}, true},
        {{2016, 3, 1, 0, 0}, {2016, 2, 29, 23, 59}, false},
        {{2020, 8, 1, 0, 0}, {2020, 7, 31, 23, 59}, false},
        {{2016, 1, 1, 0, 0}, {2015, 12, 31, 23, 59}, false},
        {{2015, 3, 1, 0, 0}, {2015, 2, 28, 23, 59}, false},
    };
    for (const StepCase& c : cases) {
        ObserverClock clock = clockDueToStep(c.from);
        // Forward runs at the top of the speed scale and backward at the bottom. Speed and force
        // are variables because a step can write to them: reaching an end of the range zeroes the
        // speed, and a forced step clears the flag.
        int32_t speed = c.forward ? 10 : 0;
        bool force = false;
        const bool stepped = c.forward ? stepForward(clock, speed, force) : stepBackward(clock, speed, force);
        EXPECT_TRUE(stepped);
        const int got[5] = {clock.year, clock.month, clock.day, clock.hour, clock.minute};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], c.to[i]) << "from " << c.from[0] << "-" << c.from[1] << "-" << c.from[2];
        // A step across midnight must leave exactly the day count that a fresh start on the new
        // date gives; hour and minute can be 0 here because they do not affect it.
        EXPECT_EQ(clock.daysJ2000, clockAt(c.to[0], c.to[1], c.to[2], 0, 0).daysJ2000);
        // Raw radians are compared, so the stepped angle must also be wrapped into the same turn
        // as that of a fresh clock.
        EXPECT_NEAR(clock.siderealRad, clockAt(c.to[0], c.to[1], c.to[2], c.to[3], c.to[4]).siderealRad, 1e-12);
        EXPECT_EQ(speed, c.forward ? 10 : 0);
        EXPECT_FALSE(clock.stopped);
    }
}

TEST(ObserverClock, StepsStopAtTheEndsOfTheRangeUntilAReset) {
    struct {
        int from[5];
        bool forward;
    } ends[] = {{{2034, 12, 31, 23, 59}, true}, {{2015, 1, 1, 0, 0}, false}};
    for (const auto& end : ends) {
        ObserverClock clock = clockDueToStep(end.from);
        int32_t speed = end.forward ? 10 : 0;
        bool force = false;
        // Captures by reference, so each call sees the current speed and force and its changes to
        // them stay visible to the checks.
        auto step = [&] { return end.forward ? stepForward(clock, speed, force) : stepBackward(clock, speed, force); };
        // The step that meets the end still returns true, although the date stays put: from
        // 2034-12-31 23:59 forward the clock remains at 23:59, stopped and with speed 0.
        EXPECT_TRUE(step());
        EXPECT_TRUE(clock.stopped);
        EXPECT_EQ(speed, 0);
        const int got[5] = {clock.year, clock.month, clock.day, clock.hour, clock.minute};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], end.from[i]);
        // Stopped: nothing moves, not even a forced step, in either direction.
        force = true;
        // Full speed, the force flag and a tick far past the interval leave the stopped state as
        // the one reason for a refusal.
        speed = 10;
        kitRecordAdvanceTick(1000000);
        EXPECT_FALSE(stepForward(clock, speed, force));
        EXPECT_FALSE(stepBackward(clock, speed, force));
        // A refused step does not use up the force request.
        EXPECT_TRUE(force);
        initFromLocalTime(clock);
        EXPECT_FALSE(clock.stopped);
    }
}

TEST(ObserverClock, ShiftByHoursCarriesThroughDaysMonthsAndYears) {
    struct {
        CivilDateTime from;
        // Hours may be negative or span many days, while minutes and seconds pass through
        // unchanged. For example, 24 x 40 + 3 hours from 15 June 10:00 is 40 days to 25 July, then
        // 3 hours to 13:00.
        int32_t hours;
        CivilDateTime to;
    } cases[] = {
        {{2026, 12, 13, 12, 0, 42}, 9, {2026, 12, 13, 21, 0, 42}},
        {{2026, 12, 31, 20, 30, 15}, 9, {2027, 1, 1, 5, 30, 15}},
        {{2024, 2, 28, 23, 59, 0}, 9, {2024, 2, 29, 8, 59, 0}},   // leap day
        {{2025, 2, 28, 23, 59, 0}, 9, {2025, 3, 1, 8, 59, 0}},    // no leap day
        {{2027, 1, 1, 5, 30, 0}, -9, {2026, 12, 31, 20, 30, 0}},
        {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 0, 0}},
        {{2026, 6, 15, 10, 0, 0}, 24 * 40 + 3, {2026, 7, 25, 13, 0, 0}},
        {{2026, 6, 15, 10, 0, 0}, -(24 * 40 + 11), {2026, 5, 5, 23, 0, 0}},
    };
    for (const auto& c : cases) {
        const CivilDateTime got = shiftByHours(c.from, c.hours);
        const int want[6] = {c.to.year, c.to.month, c.to.day, c.to.hour, c.to.minute, c.to.second};
        const int have[6] = {got.year, got.month, got.day, got.hour, got.minute, got.second};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(have[i], want[i]) << c.from.year << "-" << c.from.month << "-" << c.from.day << " " << c.hours << " h";
    }
}

// The kit reports the present in Universal Time; the clock shows it as civil time of UTC+9,
// so the calendar turns over at 15:00 UT, and New Year in Tokyo comes at 15:00 UT on 31 December.
TEST(ObserverClock, ThePresentIsShownInTheClocksZone) {
    kitRecordSetUtcDateTime({2026, 12, 31, 15, 0, 5});
    ObserverClock clock{};
    setSiteLine(clock, "35.681,139.767\n");
    initFromLocalTime(clock);
    const int got[6] = {clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second};
    const int want[6] = {2027, 1, 1, 0, 0, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], want[i]);
    // The day count follows the displayed date, 1 January 2027, although the Universal Time date
    // is still 31 December.
    EXPECT_EQ(clock.daysJ2000, clockAt(2027, 1, 1, 0, 0).daysJ2000);
    // The kit's date outlives this clock, so the pinned instant is withdrawn here.
    kitRecordResetTime();
}

TEST(ObserverClock, ForcedStepRecomputesWithoutMovingAndRebasesTheTimer) {
    kitRecordSetUtcDateTime({2026, 12, 13, 12, 0, 42});  // 21:00:42 in UTC+9
    ObserverClock clock{};
    setSiteLine(clock, "35.681,139.767\n");
    initFromLocalTime(clock);
    EXPECT_EQ(clock.second, 42);
    kitRecordSetTick(500000);
    // Speed 5 is real time: one minute of the clock for every 60000 ms of tick.
    int32_t speed = 5;
    bool force = true;
    EXPECT_TRUE(stepForward(clock, speed, force));
    EXPECT_FALSE(force);
    EXPECT_EQ(clock.minute, 0);
    // The timer is set back to where the current minute began, 42 s ago, at tick 458000. The next
    // step is therefore due at 458000 + 60000 = 518000, and one millisecond earlier is refused.
    EXPECT_EQ(clock.lastStepTick, 500000 - 42000);
    // The next real-time minute comes with the wall clock's next minute, 18 s later.
    kitRecordSetTick(500000 + 17999);
    EXPECT_FALSE(stepForward(clock, speed, force));
    kitRecordSetTick(500000 + 18000);
    EXPECT_TRUE(stepForward(clock, speed, force));
    EXPECT_EQ(clock.minute, 1);
}

TEST(ObserverClock, StepIntervalsAreMeasuredAcrossTheTickWrap) {
    ObserverClock clock = clockAt(2026, 12, 13, 21, 0);
    int32_t speed = 5;
    bool force = false;
    // The tick runs from 0 to 0x7fffffff. From here it takes 19999 ms to the top, 1 ms to wrap to
    // 0 and 39999 ms more, 59999 in all; a plain subtraction would come out negative.
    clock.lastStepTick = 0x7fffffff - 19999;  // 20 s before the 31-bit tick wraps
    kitRecordSetTick(39999);                  // 59999 ms later, after the wrap
    EXPECT_FALSE(stepForward(clock, speed, force));
    kitRecordSetTick(40000);
    EXPECT_TRUE(stepForward(clock, speed, force));
    EXPECT_EQ(clock.lastStepTick, 40000);
    // Each speed from 0 to 10 has its own entry in the interval table. The limit is inclusive: one
    // millisecond short is refused, the exact interval steps. The base tick is set again on each
    // pass because a successful step moves it.
    for (int index = 0; index <= 10; ++index) {
        clock.lastStepTick = 1000;
        kitRecordSetTick(1000 + kStepIntervalMs[index] - 1);
        speed = index;
        EXPECT_FALSE(stepBackward(clock, speed, force)) << index;
        kitRecordSetTick(1000 + kStepIntervalMs[index]);
        EXPECT_TRUE(stepBackward(clock, speed, force)) << index;
    }
    // The current tick comes first and the earlier one second: 1 ms to the top, 1 to wrap, 5 more.
    EXPECT_EQ(elapsedTickMs(5, 0x7ffffffe), 7);
}

TEST(ObserverClock, StartOutsideTheRangeIsClampedToItsEnds) {
    // The whole instant is clamped, not just the year: June 2009 becomes 2015-01-01 00:00, and no
    // part of the requested month, day or time survives.
    const ObserverClock early = clockAt(2009, 6, 15, 12, 30);
    EXPECT_EQ(early.year, 2015);
    EXPECT_EQ(early.month, 1);
    EXPECT_EQ(early.day, 1);
    EXPECT_EQ(early.hour * 60 + early.minute, 0);
    const ObserverClock late = clockAt(2051, 3, 2, 1, 2);
    EXPECT_EQ(late.year, 2034);
    EXPECT_EQ(late.month * 100 + late.day, 1231);
    EXPECT_EQ(late.hour * 60 + late.minute, 23 * 60 + 59);
}

// A site file of the test's own (CTest runs the tests of this file side by side), removed
// when it goes.
struct SiteFile {
    std::string path;
    // Binary mode and an explicit length carry carriage returns and NUL bytes to the disk
    // unchanged. The name depends only on the process and the running test, so two of these
    // objects alive at once in one test would share a single file.
    explicit SiteFile(const std::string& bytes)
        : path(testing::TempDir() + "orbelune_site_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt") {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    ~SiteFile() { std::remove(path.c_str()); }
    // A copy would remove the same path a second time, or while the other object still needs it.
    SiteFile(const SiteFile&) = delete;
    SiteFile& operator=(const SiteFile&) = delete;
};

TEST(SiteFile, FieldsAreReadAsTheirLeadingNumbers) {
    struct {
        // A std::string rather than a C string, so that the case with an embedded NUL keeps the
        // bytes after it.
        std::string content;
        double latitudeDeg, longitudeDeg;
    } cases[] = {
        {"35.0,135.0\n", 35.0, 135.0},
        {"35.681,139.767", 35.681, 139.767},
        {"35.681,139.767\r\n", 35.681, 139.767},
        {"-33.9,18.4\nsecond line ignored\n", -33.9, 18.4},
        {"35.0\n", 35.0, 0.0},                          // no comma: no longitude
        {"north,east\n", 0.0, 0.0},                     // not numbers
        {"  12.5x,  -7.25e1 deg\n", 12.5, -72.5},      // leading blanks, trailing text
        {"35.681234567890123456,139.7\n", 35.68123456789, 139.7},  // cut to 15 characters
        {std::string("35.5\0,99", 8) + "\n", 35.5, 0.0},  // a NUL byte ends the text
        {"\xe6\x9d\xb1\xe4\xba\xac,139.7\n", 0.0, 139.7},  // bytes that are no number
        {",\n", 0.0, 0.0},
        {"0x1A,inf\n", 0.0, 0.0},                        // only decimal numbers count
        {"\xEF\xBB\xBF" "35.681,139.767\n", 35.681, 139.767},  // an editor's byte-order mark
        {"90,-180\n", 90.0, -180.0},                      // the poles and the longitudes' ends
        {"-90.0,360\n", -90.0, 360.0},
    };
    for (const auto& c : cases) {
        ObserverClock clock{};
        // The temporary lives until the end of this full expression, so the file exists during the
        // read and is gone before the next case reuses its name.
        EXPECT_FALSE(readSiteFileFrom(clock, SiteFile(c.content).path.c_str())) << c.content;
        initFromDateTime(clock, {2026, 12, 13, 21, 0, 0});
        EXPECT_NEAR(clock.latitudeDeg, c.latitudeDeg, 1e-9) << c.content;
        EXPECT_NEAR(clock.longitudeDeg, c.longitudeDeg, 1e-9) << c.content;
        EXPECT_NEAR(clock.latitudeRad, c.latitudeDeg * kPi / 180.0, 1e-12);
        // The limit applies to the stored text, and in the longitude the line break kept from the
        // file counts towards it.
        EXPECT_LE(text16Length(clock.latitudeText), 15);
        EXPECT_LE(text16Length(clock.longitudeText), 15);
    }
}

TEST(SiteFile, MissingOrEmptyFileIsAFault) {
    ObserverClock clock{};
    EXPECT_TRUE(readSiteFileFrom(clock, (testing::TempDir() + "no_such_site.txt").c_str()));
    // The file exists here but yields no line, which counts as a fault just as a missing one does.
    EXPECT_TRUE(readSiteFileFrom(clock, SiteFile("").path.c_str()));
    EXPECT_TRUE(readSiteFileFrom(clock, testing::TempDir().c_str()));  // a directory
}

TEST(SiteFile, APlaceOffTheEarthIsAFault) {
    // Latitude must lie within -90 to 90 and longitude within -180 to 360, ends included. 1e999
    // overflows a double and is a fault, unlike text that is no number, which reads as 0; 1e300 is
    // finite and fails on range alone.
    for (const char* content : {"95,139.7\n", "-90.5,0\n", "1e999,139.7\n", "35.681,1e999\n",
                                "35.681,-2e400\n", "\xEF\xBB\xBF" "95,0\n", "35,-1e308\n", "35,1e300\n",
                                "35,-180.5\n", "35,360.01\n"}) {
        ObserverClock clock{};
        EXPECT_TRUE(readSiteFileFrom(clock, SiteFile(content).path.c_str())) << content;
    }
}

TEST(SiteFile, LongitudeTextKeepsTheLineBreak) {
    ObserverClock clock{};
    setSiteLine(clock, "35.0,135.0\n");
    EXPECT_TRUE(text16Equal(clock.latitudeText, u"35.0"));
    // The longitude is all that follows the comma, line break included; reading only the leading
    // number is what makes the tail harmless.
    EXPECT_TRUE(text16Equal(clock.longitudeText, u"135.0\n"));
}

}  // namespace
