// Series of Jupiter, Saturn, Uranus and Neptune against reference places at the epochs
// 1975 (Jupiter, Saturn) and 2000 (Uranus, Neptune) and some twenty years later.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "ephemeris/series.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double toDeg(double rad) { return rad * 180.0 / kPi; }

struct NamedField {
    const char* name;
    double BodyRecord::*field;
};

// Every double field of a body record but the horizontal place, which is checked apart.
constexpr NamedField kBodyFields[] = {
    {"daysJ2000", &BodyRecord::daysJ2000},   {"helioX", &BodyRecord::helioX},
    {"helioY", &BodyRecord::helioY},         {"helioZ", &BodyRecord::helioZ},
    {"geoX", &BodyRecord::geoX},             {"geoY", &BodyRecord::geoY},
    {"geoZ", &BodyRecord::geoZ},             {"geoDistance", &BodyRecord::geoDistance},
    {"tCenturies", &BodyRecord::tCenturies}, {"tYears", &BodyRecord::tYears},
    {"radius", &BodyRecord::radius},         {"helioLon", &BodyRecord::helioLon},
    {"helioLat", &BodyRecord::helioLat},     {"eclLon", &BodyRecord::eclLon},
    {"eclLat", &BodyRecord::eclLat},         {"rightAscension", &BodyRecord::rightAscension},
    {"declination", &BodyRecord::declination},
};

// A record whose every number is NaN but the time argument: a series that reads any other
// field gives a NaN result, and a field that it leaves alone stays NaN.
BodyRecord recordOfNaN(double BodyRecord::*timeField, double time) {
    BodyRecord record{};
    record.place.azimuthDeg = kNaN;
    record.place.altitudeDeg = kNaN;
    for (const NamedField& f : kBodyFields) record.*f.field = kNaN;
    record.insetRadius = std::numeric_limits<float>::quiet_NaN();
    record.*timeField = time;
    return record;
}

// A planet's series writes its heliocentric place (radius, helioLon, helioLat) and nothing
// else; every other field is as recordOfNaN left it.
void expectOnlyPlaceWritten(const BodyRecord& record, double BodyRecord::*timeField,
                            double time) {
    EXPECT_TRUE(std::isnan(record.place.azimuthDeg));
    EXPECT_TRUE(std::isnan(record.place.altitudeDeg));
    EXPECT_TRUE(std::isnan(record.insetRadius));
    EXPECT_EQ(record.*timeField, time);
    for (const NamedField& f : kBodyFields) {
        if (f.field == timeField) continue;
        const bool isOutput = f.field == &BodyRecord::radius ||
                              f.field == &BodyRecord::helioLon ||
                              f.field == &BodyRecord::helioLat;
        if (isOutput) {
            EXPECT_TRUE(std::isfinite(record.*f.field)) << f.name << " should hold a number";
        } else {
            EXPECT_TRUE(std::isnan(record.*f.field)) << f.name << " should be left alone";
        }
    }
}

void runSeries(PlanetId planet, BodyRecord& record) {
    switch (planet) {
        case kJupiter: jupiterSeries(record); break;
        case kSaturn: saturnSeries(record); break;
        case kUranus: uranusSeries(record); break;
        case kNeptune: neptuneSeries(record); break;
        default: FAIL() << "not an outer planet";
    }
}

// Jupiter and Saturn run on years from 1975, Uranus and Neptune on centuries from J2000.0.
double BodyRecord::*timeFieldOf(PlanetId planet) {
    return planet == kJupiter || planet == kSaturn ? &BodyRecord::tYears
                                                   : &BodyRecord::tCenturies;
}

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
        runSeries(c.planet, record);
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
        runSeries(planet, record);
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
        runSeries(planet, record);
        expectOnlyPlaceWritten(record, timeField, time);
    }
}

}  // namespace
