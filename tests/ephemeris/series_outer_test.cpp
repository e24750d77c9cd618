// Series of Jupiter, Saturn, Uranus and Neptune against reference places at the epochs
// 1975 (Jupiter, Saturn) and 2000 (Uranus, Neptune) and some twenty years later.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "ephemeris/series.h"
#include "tests/ephemeris/series_fixture.h"

namespace {

struct ReferencePlace {
    const char* name;
    PlanetId planet;
    double time;  // years from 1975 or centuries from J2000.0, as timeFieldOf says
    double radiusAu, radiusTolerance;
    double longitudeDeg, longitudeTolerance;  // helioLon in degrees, as stored
    std::optional<double> latitudeDeg;
    double latitudeTolerance;
};

// Jupiter's and Saturn's longitudes are brought into one turn (1716.00 and 652.49
// degrees at 45 years become 276.00 and 292.49); Uranus's and Neptune's are not reduced,
// so they may exceed 360 degrees or stay negative.
const ReferencePlace kReferencePlaces[] = {
    {"Jupiter 1975", kJupiter, 0.0, 4.967, 0.0005, 353.41, 0.005, -1.250, 0.0005},
    {"Saturn 1975", kSaturn, 0.0, 9.028, 0.0005, 105.19, 0.005, -0.358, 0.0005},
    {"Jupiter 2019-20", kJupiter, 45.0, 5.228, 0.0005, 276.00, 0.005, std::nullopt, 0.0},
    {"Saturn 2019-20", kSaturn, 45.0, 10.034, 0.0005, 292.49, 0.005, std::nullopt, 0.0},
    {"Uranus 2000", kUranus, 0.0, 19.92, 0.005, 316.42, 0.005, -0.685, 0.0005},
    {"Neptune 2000", kNeptune, 0.0, 30.12, 0.005, -56.07, 0.005, 0.242, 0.0005},
    {"Uranus 2020", kUranus, 0.2, 19.82, 0.005, 395.33, 0.005, std::nullopt, 0.0},
    {"Neptune 2020", kNeptune, 0.2, 29.93, 0.005, -11.99, 0.005, std::nullopt, 0.0},
};

TEST(OuterPlanetSeries, HeliocentricPlaceAtReferenceTimes) {
    for (const ReferencePlace& c : kReferencePlaces) {
        SCOPED_TRACE(c.name);
        BodyRecord record{};
        record.*timeFieldOf(c.planet) = c.time;
        runPlanetSeries(c.planet, record);
        EXPECT_NEAR(record.radius, c.radiusAu, c.radiusTolerance);
        EXPECT_NEAR(toDeg(record.helioLon), c.longitudeDeg, c.longitudeTolerance);
        if (c.latitudeDeg) {
            EXPECT_NEAR(toDeg(record.helioLat), *c.latitudeDeg, c.latitudeTolerance);
        }
    }
}

TEST(OuterPlanetSeries, JupiterAndSaturnLongitudeInRadiansAtTurnOf2019) {
    BodyRecord jupiter{};
    jupiter.tYears = 45.0;
    jupiterSeries(jupiter);
    EXPECT_NEAR(jupiter.helioLon, 4.8171, 0.00005);

    BodyRecord saturn{};
    saturn.tYears = 45.0;
    saturnSeries(saturn);
    EXPECT_NEAR(saturn.helioLon, 5.1049, 0.00005);
}

// The reduction to one turn cuts toward zero: twenty years before 1975, when the
// longitude counted from 1975 is negative, it stays negative, within one turn.
TEST(OuterPlanetSeries, JupiterAndSaturnNegativeLongitudeKeepsItsSign) {
    for (PlanetId planet : {kJupiter, kSaturn}) {
        SCOPED_TRACE(planet);
        BodyRecord record{};
        record.tYears = -20.0;
        runPlanetSeries(planet, record);
        EXPECT_LT(record.helioLon, 0.0);
        EXPECT_GT(record.helioLon, -2.0 * kPi);
    }
}

TEST(OuterPlanetSeries, ReadsOnlyItsTimeAndWritesOnlyItsPlace) {
    for (PlanetId planet : {kJupiter, kSaturn, kUranus, kNeptune}) {
        SCOPED_TRACE(planet);
        double BodyRecord::*timeField = timeFieldOf(planet);
        const double time = timeField == &BodyRecord::tYears ? 45.0 : 0.2;
        BodyRecord record = recordOfNaN(timeField, time);
        runPlanetSeries(planet, record);
        expectOnlyPlaceWritten(record, timeField, time);
    }
}

}  // namespace
