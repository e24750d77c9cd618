// Series of the Sun and the Moon against the reference places for the start of 2015 and
// over the clock's range of years.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "ephemeris/series.h"
#include "tests/ephemeris/series_fixture.h"

namespace {

// Time argument of 2015 January 1, 0:00: 14611 days after 1975 January 0.0, in Julian
// years, plus Delta-T (about 45 s).
constexpr double kYearsAt2015 = 14611.0 / 365.25 + (0.0317 * (14611.0 / 365.25) + 1.43) * 1e-6;

// Horizontal parallax (degrees) of a geocentric distance (km).
double parallaxDeg(double distanceKm) { return toDeg(std::asin(6378.14 / distanceKm)); }

TEST(SunSeries, PlaceAtStartOf2015) {
    SunRecord sun{};
    sun.body.tYears = kYearsAt2015;
    sun.body.eclLat = 1.0;
    sunSeries(sun);

    // Apparent longitude 280.231 degrees after forty whole turns since 1975: the longitude
    // is not brought back into one turn.
    EXPECT_NEAR(toDeg(sun.body.eclLon), 40 * 360.0 + 280.231, 0.0005);
    EXPECT_EQ(sun.body.eclLat, 0.0);
    EXPECT_NEAR(sun.body.radius, 0.98332, 0.000005);
    // Geometric longitude: the apparent one plus the annual aberration of 0.0057 degrees.
    EXPECT_NEAR(sun.geometricLonDeg, 40 * 360.0 + 280.2366, 0.00005);
    EXPECT_NEAR(sun.geometricLonDeg - toDeg(sun.body.eclLon), 0.0057, 1e-9);
    EXPECT_NEAR(sun.geometricLonRad, sun.geometricLonDeg * kPi / 180.0, 1e-12);
}

TEST(SunSeries, ReadsOnlyYearsAndWritesOnlyItsPlace) {
    SunRecord sun{};
    sun.body = recordOfNaN(&BodyRecord::tYears, kYearsAt2015);
    sun.geometricLonDeg = kNaN;
    sun.geometricLonRad = kNaN;
    sun.earthTextureHandle = 7;
    sun.earthInsetX = 3.0f;
    sun.earthInsetY = 4.0f;
    sunSeries(sun);

    expectOnlyWritten(sun.body, &BodyRecord::tYears, kYearsAt2015,
                      {&BodyRecord::eclLon, &BodyRecord::eclLat, &BodyRecord::radius});
    EXPECT_TRUE(std::isfinite(sun.geometricLonDeg));
    EXPECT_TRUE(std::isfinite(sun.geometricLonRad));
    EXPECT_EQ(sun.earthTextureHandle, 7);
    EXPECT_EQ(sun.earthInsetX, 3.0f);
    EXPECT_EQ(sun.earthInsetY, 4.0f);
}

TEST(MoonSeries, PlaceAtStartOf2015) {
    BodyRecord moon{};
    moon.tYears = kYearsAt2015;
    moonSeries(moon);

    EXPECT_NEAR(parallaxDeg(moon.radius), 0.95289, 0.000005);
    EXPECT_NEAR(moon.radius, 383526.0, 0.5);
    EXPECT_NEAR(std::fmod(toDeg(moon.eclLon), 360.0), 50.620, 0.0005);
    EXPECT_NEAR(toDeg(moon.eclLat), -2.899, 0.0005);
}

TEST(MoonSeries, LongitudeIsNotReducedToOneTurn) {
    BodyRecord moon{};
    moon.tYears = 60.0;
    moonSeries(moon);
    EXPECT_NEAR(toDeg(moon.eclLon), 288893.0, 0.5);
}

// Over the clock's years 2015 to 2035 the parallax swings between perigee and apogee
// values of about 1.025 and 0.899 degrees. Sampled every 0.0005 year (4.4 hours): near its
// extremes the parallax changes by less than 0.0001 degree in that time.
TEST(MoonSeries, ParallaxStaysWithinPerigeeAndApogeeOverTheClockRange) {
    double largest = 0.0;
    double smallest = 90.0;
    BodyRecord moon{};
    for (int step = 0; step <= 40000; ++step) {
        moon.tYears = 40.0 + 0.0005 * step;
        moonSeries(moon);
        const double p = parallaxDeg(moon.radius);
        largest = std::fmax(largest, p);
        smallest = std::fmin(smallest, p);
    }
    EXPECT_NEAR(largest, 1.025, 0.0005);
    EXPECT_NEAR(smallest, 0.899, 0.0005);
}

TEST(MoonSeries, ReadsOnlyYearsAndWritesOnlyItsPlace) {
    BodyRecord moon = recordOfNaN(&BodyRecord::tYears, kYearsAt2015);
    moonSeries(moon);
    expectOnlyWritten(moon, &BodyRecord::tYears, kYearsAt2015,
                      {&BodyRecord::radius, &BodyRecord::eclLon, &BodyRecord::eclLat});
}

}  // namespace
