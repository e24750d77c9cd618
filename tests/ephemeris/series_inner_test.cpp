// Series of Mercury, Venus and Mars against the reference places for the start of 2015.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ephemeris/series.h"
#include "tests/ephemeris/series_fixture.h"

namespace {

// Time arguments of 2015 January 1, 0:00: Julian years since 1975 January 0.0 (14611
// days) plus Delta-T (about 45 s), and Julian centuries since J2000.0 (5478.5 days).
constexpr double kYearsAt2015 = 14611.0 / 365.25 + (0.0317 * (14611.0 / 365.25) + 1.43) * 1e-6;
constexpr double kCenturiesAt2015 = 5478.5 / 36525.0;

struct PlaceAt2015 {
    const char* name;
    PlanetId planet;
    double radiusAu, radiusTolerance;
    double longitudeDeg, longitudeTolerance;  // as stored, before any reduction
    double latitudeDeg, latitudeTolerance;
};

// Mercury's longitude is kept unreduced: 62 whole turns plus 329.094 degrees. Venus's and
// Mars's are brought into one turn.
constexpr PlaceAt2015 kPlacesAt2015[] = {
    {"Mercury", kMercury, 0.39686, 0.000005, 62 * 360.0 + 329.094, 0.0005, -6.887, 0.0005},
    {"Venus", kVenus, 0.72818, 0.000005, 319.316, 0.0005, -3.012, 0.0005},
    {"Mars", kMars, 1.38404, 0.000005, 348.751, 0.0005, -1.616, 0.0005},
};

TEST(InnerPlanetSeries, HeliocentricPlaceAtStartOf2015) {
    for (const PlaceAt2015& c : kPlacesAt2015) {
        SCOPED_TRACE(c.name);
        BodyRecord record{};
        record.tCenturies = kCenturiesAt2015;
        record.tYears = kYearsAt2015;
        runPlanetSeries(c.planet, record);
        EXPECT_NEAR(record.radius, c.radiusAu, c.radiusTolerance);
        EXPECT_NEAR(toDeg(record.helioLon), c.longitudeDeg, c.longitudeTolerance);
        EXPECT_NEAR(toDeg(record.helioLat), c.latitudeDeg, c.latitudeTolerance);
    }
}

// The reduction to one turn cuts toward zero: two years before 1975, before the longitude
// counted from 1975 has become positive, it stays negative, within one turn.
TEST(InnerPlanetSeries, NegativeLongitudeKeepsItsSign) {
    for (PlanetId planet : {kVenus, kMars}) {
        SCOPED_TRACE(planet);
        BodyRecord record{};
        record.tYears = -2.0;
        runPlanetSeries(planet, record);
        EXPECT_LT(record.helioLon, 0.0);
        EXPECT_GT(record.helioLon, -2.0 * kPi);
    }
}

TEST(InnerPlanetSeries, ReadsOnlyItsTimeAndWritesOnlyItsPlace) {
    for (PlanetId planet : {kMercury, kVenus, kMars}) {
        SCOPED_TRACE(planet);
        double BodyRecord::*timeField = timeFieldOf(planet);
        const double time = planet == kMercury ? kCenturiesAt2015 : kYearsAt2015;
        BodyRecord record = recordOfNaN(timeField, time);
        runPlanetSeries(planet, record);
        expectOnlyPlaceWritten(record, timeField, time);
    }
}

}  // namespace
