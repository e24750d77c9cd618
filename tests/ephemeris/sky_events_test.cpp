// The day's rise, transit, set and twilights: what each day holds and in what order. Their
// accuracy is measured against the reference in ObserverReference.
#include "ephemeris/sky_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "time/angles.h"

namespace {

struct DayAt {
    std::unique_ptr<SkyDay> day = std::make_unique<SkyDay>();
    DayEvents events[kObservedBodyCount];
    DayAt(const char* site, CivilDateTime date) {
        ObserverClock clock{};
        setSiteLine(clock, site);
        initFromDateTime(clock, date);
        allBodyEventsOfDay(events, *day, clock);
    }
    int count(int body, SkyEventKind kind) const {
        int n = 0;
        for (int i = 0; i < events[body].count; ++i) n += events[body].events[i].kind == kind;
        return n;
    }
    double first(int body, SkyEventKind kind) const {
        for (int i = 0; i < events[body].count; ++i) {
            if (events[body].events[i].kind == kind) return events[body].events[i].civilHours;
        }
        return -1.0;
    }
};

// A day in Tokyo: the Sun's nine events in the order of the day, all within 0 to 24 hours, and
// the almanac's sunrise and sunset of 2026-06-21 (4:25 and 19:00) to the minute.
TEST(SkyEvents, TheSunsDayInOrder) {
    const DayAt tokyo("35.6895,139.6917", {2026, 6, 21, 0, 0, 0});
    const DayEvents& sun = tokyo.events[0];
    ASSERT_EQ(sun.visibility, DayVisibility::crosses);
    ASSERT_EQ(sun.count, 9);
    const SkyEventKind order[9] = {SkyEventKind::astronomicalDawn, SkyEventKind::nauticalDawn, SkyEventKind::civilDawn,
                                   SkyEventKind::rise,             SkyEventKind::transit,      SkyEventKind::set,
                                   SkyEventKind::civilDusk,        SkyEventKind::nauticalDusk, SkyEventKind::astronomicalDusk};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(sun.events[i].kind, order[i]) << i;
        EXPECT_GE(sun.events[i].civilHours, 0.0);
        EXPECT_LT(sun.events[i].civilHours, 24.0);
        if (i > 0) {
            EXPECT_GT(sun.events[i].civilHours, sun.events[i - 1].civilHours);
        }
    }
    EXPECT_NEAR(tokyo.first(0, SkyEventKind::rise), 4.0 + 25.5 / 60.0, 0.5 / 60.0);
    EXPECT_NEAR(tokyo.first(0, SkyEventKind::set), 19.0, 0.5 / 60.0);
    // The other bodies each cross the horizon and pass the meridian at most once.
    for (int b = 1; b < kObservedBodyCount; ++b) {
        EXPECT_EQ(tokyo.events[b].visibility, DayVisibility::crosses) << b;
        EXPECT_LE(tokyo.count(b, SkyEventKind::rise), 1) << b;
        EXPECT_LE(tokyo.count(b, SkyEventKind::transit), 1) << b;
        EXPECT_LE(tokyo.count(b, SkyEventKind::set), 1) << b;
        EXPECT_EQ(tokyo.count(b, SkyEventKind::civilDawn), 0) << b;  // twilight is the Sun's alone
    }
}

// Seventy degrees north: the midnight Sun in June (up all day, no twilight at all, one
// transit), the polar night in December (down all day, yet civil twilight at noon).
TEST(SkyEvents, ThePolarDayAndThePolarNight) {
    const DayAt june("70.0,25.0", {2026, 6, 21, 0, 0, 0});
    EXPECT_EQ(june.events[0].visibility, DayVisibility::alwaysUp);
    EXPECT_EQ(june.count(0, SkyEventKind::rise) + june.count(0, SkyEventKind::set), 0);
    EXPECT_EQ(june.count(0, SkyEventKind::transit), 1);
    EXPECT_EQ(june.count(0, SkyEventKind::civilDusk) + june.count(0, SkyEventKind::astronomicalDawn), 0);

    const DayAt december("70.0,25.0", {2026, 12, 21, 0, 0, 0});
    EXPECT_EQ(december.events[0].visibility, DayVisibility::alwaysDown);
    EXPECT_EQ(december.count(0, SkyEventKind::civilDawn), 1);
    EXPECT_EQ(december.count(0, SkyEventKind::civilDusk), 1);
    EXPECT_LT(december.first(0, SkyEventKind::civilDawn), december.first(0, SkyEventKind::transit));
    EXPECT_GT(december.first(0, SkyEventKind::civilDusk), december.first(0, SkyEventKind::transit));
}

// The Moon passes the meridian about 50 minutes later each day, so that once a lunation a day
// has no transit at all: the day before it has one late in the evening, the day after one just
// after midnight (or as late as the spacing allows).
TEST(SkyEvents, AMoonDayWithoutTransit) {
    int daysWithout = 0;
    double previous = -1.0;
    for (int d = 1; d <= 31; ++d) {
        const DayAt tokyo("35.6895,139.6917", {2026, 1, d, 0, 0, 0});
        const int transits = tokyo.count(1, SkyEventKind::transit);
        ASSERT_LE(transits, 1) << d;
        if (transits == 0) {
            ++daysWithout;
            EXPECT_GT(previous, 22.5) << "the day before " << d;
            previous = -1.0;
            continue;
        }
        const double now = tokyo.first(1, SkyEventKind::transit);
        if (previous >= 0.0) {
            EXPECT_NEAR(now - previous, 50.0 / 60.0, 25.0 / 60.0) << d;
        } else if (d > 1) {
            EXPECT_LT(now, 1.5) << d;
        }
        previous = now;
    }
    EXPECT_EQ(daysWithout, 1);
}

// A star's place of the date gives it the same events every day, four minutes earlier each
// day; one on the celestial equator is up for half a sidereal day plus the refraction's lift.
TEST(SkyEvents, AStarRisesFourMinutesEarlierEachDay) {
    auto day = std::make_unique<SkyDay>();
    ObserverClock clock{};
    setSiteLine(clock, "35.0,135.0");
    double riseBefore = -1.0;
    for (int d = 10; d <= 11; ++d) {
        initFromDateTime(clock, {2026, 3, d, 0, 0, 0});
        trackBodiesOverDay(*day, clock);
        DayEvents star;
        starEventsOfDay(star, *day, 180.0 * kDegToRad, 0.0);
        ASSERT_EQ(star.visibility, DayVisibility::crosses);
        double rise = -1.0, set = -1.0;
        for (int i = 0; i < star.count; ++i) {
            if (star.events[i].kind == SkyEventKind::rise) rise = star.events[i].civilHours;
            if (star.events[i].kind == SkyEventKind::set) set = star.events[i].civilHours;
        }
        ASSERT_GE(rise, 0.0);
        ASSERT_GE(set, 0.0);
        if (set < rise) set += 24.0 / 1.00273790935;  // the set of the next rise's sidereal day
        // Up from hour angle -H0 to +H0, cos H0 = -tan(phi) tan(0) + sin(-35') / cos(phi).
        const double h0 = std::acos(std::sin(-kHorizonRefractionDeg * kDegToRad) / std::cos(35.0 * kDegToRad));
        EXPECT_NEAR(set - rise, 2.0 * toDeg(h0) / 15.0 / 1.00273790935, 1.0 / 3600.0);
        if (riseBefore >= 0.0) {
            EXPECT_NEAR(riseBefore - rise, 3.0 / 60.0 + 56.0 / 3600.0, 1.0 / 3600.0);
        }
        riseBefore = rise;
    }
}

TEST(SkyEvents, NamesAsTheCommandLineWritesThem) {
    EXPECT_STREQ(skyEventName(SkyEventKind::rise), "rise");
    EXPECT_STREQ(skyEventName(SkyEventKind::astronomicalDawn), "astronomical_dawn");
    EXPECT_STREQ(skyEventName(SkyEventKind::civilDusk), "civil_dusk");
}

// Between the hourly samples the cubic gives the series' own place: the Moon, which moves
// fastest, within a tenth of an arcsecond at every half hour of a day.
TEST(DayTrack, TheCubicFollowsTheSeriesBetweenTheHours) {
    auto day = std::make_unique<SkyDay>();
    ObserverClock clock{};
    setSiteLine(clock, "35.0,135.0");
    initFromDateTime(clock, {2026, 9, 29, 0, 0, 0});
    trackBodiesOverDay(*day, clock);
    double worstArcsec = 0.0;
    for (int hour = -1; hour <= 24; ++hour) {
        ObserverClock at = clock;
        at.hour = hour;
        at.minute = 30;
        BodyRecord moon{};
        computeMoon(moon, at);
        const Vector3 p = trackPositionAu(day->bodies[1], hour + 0.5);
        const double d = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        const double c = std::cos(moon.declination);
        const Vector3 u = {c * std::cos(moon.rightAscension), c * std::sin(moon.rightAscension), std::sin(moon.declination)};
        const double dx = p.x / d - u.x, dy = p.y / d - u.y, dz = p.z / d - u.z;
        worstArcsec = std::max(worstArcsec, toDeg(std::sqrt(dx * dx + dy * dy + dz * dz)) * 3600.0);
        EXPECT_NEAR(d * kAstronomicalUnitKm, moon.radius, 1.0) << hour;
    }
    EXPECT_LT(worstArcsec, 0.1);
}

// The kept events are worked out once a civil day and site: not again at another minute of
// the day, again on the next day or at another site.
TEST(SkyEvents, KeptUntilTheDateOrTheSiteChanges) {
    auto kept = std::make_unique<KeptDayEvents>();
    *kept = {};
    ObserverClock clock{};
    setSiteLine(clock, "35.6895,139.6917");
    initFromDateTime(clock, {2026, 6, 21, 8, 0, 0});
    EXPECT_TRUE(keepDayEvents(*kept, clock));
    const double sunrise = kept->bodies[0].events[3].civilHours;
    initFromDateTime(clock, {2026, 6, 21, 23, 59, 0});
    EXPECT_FALSE(keepDayEvents(*kept, clock));
    initFromDateTime(clock, {2026, 6, 22, 0, 0, 0});
    EXPECT_TRUE(keepDayEvents(*kept, clock));
    EXPECT_NE(kept->bodies[0].events[3].civilHours, sunrise);
    setSiteLine(clock, "43.0642,141.3469");
    initFromDateTime(clock, {2026, 6, 22, 0, 0, 0});
    EXPECT_TRUE(keepDayEvents(*kept, clock));
    EXPECT_FALSE(keepDayEvents(*kept, clock));
}

}  // namespace
