/*
 * Runs the chain from a civil clock to the places of the Sun, the Moon and the planets, and checks
 * it against a worked example, closed formulas and pairs of nearby instants. The data fix the
 * order of calls: computeSun fills the Sun's record, setEarthPosition derives the Earth from it,
 * and computePlanet takes both, while computeMoon needs only the clock. The last test sends the
 * same work through a job and its workers and expects the same bytes as a run on one thread.
 */
#include "ephemeris/body.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "ephemeris/recompute_job.h"

namespace {

constexpr double kDeg = 180.0 / kPi;

ObserverClock clockAt(int year, int month, int day, int hour, int minute, const char* site = "35.681,139.767\n") {
    ObserverClock clock{};
    setSiteLine(clock, site);
    initFromDateTime(clock, {year, month, day, hour, minute, 0});
    return clock;
}

// The inner fmod keeps the sign of its argument, so 360 is added before the outer one: -30 gives
// 330, and 14680.2366 gives 280.2366.
double wrap360(double deg) { return std::fmod(std::fmod(deg, 360.0) + 360.0, 360.0); }

TEST(TimeArgument, YearsFrom1975InUniversalTime) {
    // The clock's civil time is 9 hours ahead: 09:00 is 0h UT of the date.
    struct {
        // Day 0 of January 1975 is the last day of 1974, so January 1 counts as 1. The rows also
        // cross leap days: 2000-01-01 to 2000-03-01 is 9192 - 9132 = 60 days, 31 + 29.
        int year, month, day, hour, minute;
        double days;  // K, days from 1975 January 0.0 UT
    } cases[] = {
        {1975, 1, 0, 9, 0, 0.0},          {2000, 1, 1, 9, 0, 9132.0},  {2000, 3, 1, 9, 0, 9192.0},
        {2015, 1, 1, 9, 0, 14611.0},      {2015, 1, 1, 0, 0, 14610.625}, {2016, 2, 29, 21, 30, 15035.5208333333333},
        {2016, 3, 1, 9, 0, 15036.0},      {2034, 12, 31, 23, 59, 21915.0 + (14.0 + 59.0 / 60.0) / 24.0},
    };
    for (const auto& c : cases) {
        ObserverClock clock{};
        clock.year = c.year;
        clock.month = c.month;
        clock.day = c.day;
        clock.hour = c.hour;
        clock.minute = c.minute;
        BodyRecord record{};
        computeTimeArgument(record, clock);
        // At 9132 days t is 25.00205 and the term added below is 2.2226e-6 years, far above the
        // tolerance of 1e-11, so a record without it would fail.
        const double t = c.days / 365.25;
        EXPECT_NEAR(record.tYears, t + (0.0317 * t + 1.43) * 1e-6, 1e-11) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(Pipeline, DirectionAngleCoversTheFullCircle) {
    struct {
        double x, y, deg;
    } cases[] = {{1, 0, 0},   {1, 1, 45},   {0, 1, 90},      {-1, 1, 135}, {-1, 0, 180},
                 {-1, -1, 225}, {0, -1, 270}, {1, -1, 315}, {-1, -0.0, 180}, {1, -1e-300, 0}};
    // A hair below the x axis the angle may come out as 360, the same direction as 0.
    for (const auto& c : cases) {
        // The remainder compares directions only, so -180 would pass for 180 here; the loop below
        // is what holds the angle to 0..360.
        EXPECT_NEAR(std::remainder(fullCircleAngleDeg(c.x, c.y) - c.deg, 360.0), 0.0, 1e-12) << c.x << "," << c.y;
    }
    // Steps from 0.5 to 357.5 never fall on an axis, where rounding could put the angle on either
    // side of 0.
    for (double deg = 0.5; deg < 360.0; deg += 7.0) {
        const double a = fullCircleAngleDeg(std::cos(deg / kDeg), std::sin(deg / kDeg));
        EXPECT_NEAR(a, deg, 1e-9);
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, 360.0);
    }
}

struct Bodies {
    SunRecord sun{};
    BodyRecord moon{}, planets[7]{};
    EarthPosition earth{};
};

// The worked example holds at 09:00 of 2015-01-01: 0h universal time of that date.
TEST(Pipeline, WorkedExampleAtZeroHoursUniversalTime) {
    const ObserverClock clock = clockAt(2015, 1, 1, 9, 0);
    Bodies b;
    computeSun(b.sun, clock);
    EXPECT_NEAR(b.sun.body.tYears, 40.00274, 1e-5);
    // The Sun's longitude still holds the forty turns since 1975, so it is wrapped before it is
    // compared.
    EXPECT_NEAR(wrap360(b.sun.geometricLonDeg), 280.2366, 1e-4);
    EXPECT_NEAR(b.sun.geometricLonRad, b.sun.geometricLonDeg / kDeg, 1e-15);
    EXPECT_NEAR(b.sun.body.radius, 0.98332, 1e-5);
    EXPECT_EQ(b.sun.body.eclLat, 0.0);
    EXPECT_NEAR(b.sun.body.rightAscension * kDeg / 15.0, 18.7419, 1e-4);
    EXPECT_NEAR(b.sun.body.declination * kDeg, -23.043, 1e-3);
    setEarthPosition(b.earth, b.sun);
    // The Earth lies opposite the Sun: x = -0.98332 * cos(280.2366 degrees) = -0.17475.
    EXPECT_NEAR(b.earth.x, -0.17475, 1e-5);
    EXPECT_NEAR(b.earth.y, 0.96767, 1e-5);
    EXPECT_EQ(b.earth.z, 0.0);

    BodyRecord& mars = b.planets[kMars];
    computePlanet(mars, kMars, clock, b.sun, b.earth);
    EXPECT_NEAR(mars.geoDistance, 1.96952, 1e-5);
    EXPECT_NEAR(fullCircleAngleDeg(mars.geoX, mars.geoY), 321.0627, 1e-4);  // before aberration
    EXPECT_NEAR(mars.eclLon * kDeg, 321.0537, 1e-4);                      // after
    EXPECT_NEAR(mars.eclLat * kDeg, -1.1358, 1e-4);
    EXPECT_NEAR(mars.rightAscension * kDeg, 323.818, 1e-3);
    EXPECT_NEAR(mars.declination * kDeg, -15.555, 1e-3);
    EXPECT_EQ(mars.daysJ2000, clock.daysJ2000);
}

TEST(Pipeline, AberrationSubtractsTheEarthTermThenTheLightTimeTerm) {
    BodyRecord record{};
    record.eclLon = 100.0 / kDeg;
    record.helioLon = 70.0 / kDeg;
    record.radius = 5.2;
    // The 160 is in degrees though the record's angles are in radians. Both cosines use the
    // longitude from before the call: putting the half-corrected one into the second would shift
    // the result by about 6e-8 degrees, and the tolerance is 1e-12.
    correctForAberration(record, 0.0129, 160.0, 0.99);
    const double expected = 100.0 - (0.0057 / 0.99) * std::cos(-60.0 / kDeg) - (0.0129 / 5.2) * std::cos(30.0 / kDeg);
    EXPECT_NEAR(record.eclLon * kDeg, expected, 1e-12);
    // Near 0 the longitude is not brought back into 0..360.
    record.eclLon = 0.001 / kDeg;
    record.helioLon = 0.0;
    record.radius = 1.0;
    // The cosine near -180 degrees is -1, which turns the first term into an addition: 0.001 +
    // 0.0057 - 0.0312 leaves about -0.0245 degrees.
    correctForAberration(record, 0.0312, 180.0, 1.0);
    EXPECT_LT(record.eclLon, 0.0);
}

// Every body moves minute by minute: the series take the instant, not 0h of the date.
TEST(Pipeline, EveryBodyMovesWithinTheDay) {
    Bodies early, late;
    const ObserverClock a = clockAt(2026, 12, 13, 10, 0);
    const ObserverClock b = clockAt(2026, 12, 13, 22, 0);
    computeSun(early.sun, a);
    computeSun(late.sun, b);
    setEarthPosition(early.earth, early.sun);
    setEarthPosition(late.earth, late.sun);
    EXPECT_NEAR((late.sun.body.eclLon - early.sun.body.eclLon) * kDeg, 0.5 * 1.0167, 0.02);  // half a day
    for (int p = kMercury; p <= kNeptune; ++p) {
        computePlanet(early.planets[p], static_cast<PlanetId>(p), a, early.sun, early.earth);
        computePlanet(late.planets[p], static_cast<PlanetId>(p), b, late.sun, late.earth);
        EXPECT_NE(early.planets[p].helioLon, late.planets[p].helioLon) << p;
    }
    // Mercury's heliocentric motion over half a day is about 2 degrees at most.
    EXPECT_LT(std::fabs(late.planets[kMercury].helioLon - early.planets[kMercury].helioLon) * kDeg, 3.5);
    // And the T they read is that of the instant in universal time.
    EXPECT_NEAR(late.planets[kUranus].tCenturies, (b.daysJ2000 + 13.0 / 24.0) / 36525.0, 1e-15);
    EXPECT_EQ(late.planets[kVenus].tCenturies, b.tCenturies);
}

TEST(Pipeline, NoBodyJumpsAcrossTheDateLine) {
    // From 23:59 to 00:00 of the next date every place moves by a minute's worth only.
    const ObserverClock before = clockAt(2026, 3, 31, 23, 59);
    // The two clocks stand at 14:59 and 15:00 universal time of March 31, so the civil date
    // changes while the universal one does not.
    const ObserverClock after = clockAt(2026, 4, 1, 0, 0);
    Bodies x, y;
    computeSun(x.sun, before);
    computeSun(y.sun, after);
    setEarthPosition(x.earth, x.sun);
    setEarthPosition(y.earth, y.sun);
    computeMoon(x.moon, before);
    computeMoon(y.moon, after);
    EXPECT_LT(std::fabs(y.moon.eclLon - x.moon.eclLon) * kDeg, 0.02);
    for (int p = kMercury; p <= kNeptune; ++p) {
        computePlanet(x.planets[p], static_cast<PlanetId>(p), before, x.sun, x.earth);
        computePlanet(y.planets[p], static_cast<PlanetId>(p), after, y.sun, y.earth);
        EXPECT_LT(std::fabs(y.planets[p].eclLon - x.planets[p].eclLon) * kDeg, 0.01) << p;
        // Azimuth may pass north between the two instants: 359.9 and 0.1 differ by 359.8 as
        // numbers but by 0.2 as directions.
        EXPECT_LT(std::fabs(std::remainder(y.planets[p].place.azimuthDeg - x.planets[p].place.azimuthDeg, 360.0)), 0.5);
    }
}

struct Step {
    ObserverClock clock{};
    Bodies bodies;
    RecomputeJob job{};
};

// The job points into the Step that holds it, so the Step lives on the heap and its address stays
// put when the pointer is returned.
std::unique_ptr<Step> stepAt(const ObserverClock& clock) {
    auto s = std::make_unique<Step>();
    s->clock = clock;
    s->job.clock = &s->clock;
    linkBodiesToJob(s->job, s->bodies.sun, s->bodies.earth, s->bodies.moon, s->bodies.planets);
    return s;
}

TEST(BodyStep, WorkersGiveTheSameRecordsAsOneThread) {
    for (const ObserverClock& clock : {clockAt(2026, 12, 13, 21, 0), clockAt(2015, 1, 1, 0, 0), clockAt(2034, 12, 31, 23, 59)}) {
        auto threaded = stepAt(clock);
        runBodyStep(threaded->job);
        auto single = stepAt(clock);
        computeSun(single->bodies.sun, clock);
        // Planets are computed from the Sun and the Earth, so both are filled before any worker
        // slot runs.
        setEarthPosition(single->bodies.earth, single->bodies.sun);
        for (int slot = 0; slot < kWorkerCount; ++slot) bodyWorker(single->job, slot);
        // memcmp also tells 0.0 from -0.0, so this asks for more than equal numbers. A member
        // added to Bodies joins the comparison.
        EXPECT_EQ(std::memcmp(&threaded->bodies, &single->bodies, sizeof(Bodies)), 0);
        // Every record was written: right ascension within 0..2 pi, a place in the sky.
        for (const BodyRecord* r : {&threaded->bodies.moon, &threaded->bodies.planets[0], &threaded->bodies.planets[6]}) {
            EXPECT_GT(r->rightAscension, 0.0);
            EXPECT_LT(r->rightAscension, 2 * kPi);
            EXPECT_NE(r->place.altitudeDeg, 0.0);
        }
        EXPECT_NEAR(threaded->bodies.earth.x, -threaded->bodies.sun.body.radius * std::cos(threaded->bodies.sun.geometricLonRad), 1e-15);
    }
}

}  // namespace
