// What the series tests share: a body record of NaN but its time argument, and the check
// that a series wrote only its own fields.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "ephemeris/series.h"

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();


struct NamedField {
    const char* name;
    double BodyRecord::*field;
};

// Every double field of a body record but the horizontal place, which is checked apart.
inline constexpr NamedField kBodyFields[] = {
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

// The time argument a planet's series runs on: centuries from J2000.0 for Mercury, Uranus
// and Neptune, years from 1975 for Venus, Mars, Jupiter and Saturn.
inline double BodyRecord::*timeFieldOf(PlanetId planet) {
    return planet == kMercury || planet == kUranus || planet == kNeptune ? &BodyRecord::tCenturies
                                                                         : &BodyRecord::tYears;
}

// A record whose every number is NaN but the time argument: a series that reads any other
// field gives a NaN result, and a field that it leaves alone stays NaN.
inline BodyRecord recordOfNaN(double BodyRecord::*timeField, double time) {
    BodyRecord record{};
    record.place.azimuthDeg = kNaN;
    record.place.altitudeDeg = kNaN;
    for (const NamedField& f : kBodyFields) record.*f.field = kNaN;
    record.insetRadius = std::numeric_limits<float>::quiet_NaN();
    record.*timeField = time;
    return record;
}

// The written fields hold finite numbers; every other field is as recordOfNaN left it.
inline void expectOnlyWritten(const BodyRecord& record, double BodyRecord::*timeField, double time,
                       std::initializer_list<double BodyRecord::*> written) {
    EXPECT_TRUE(std::isnan(record.place.azimuthDeg));
    EXPECT_TRUE(std::isnan(record.place.altitudeDeg));
    EXPECT_TRUE(std::isnan(record.insetRadius));
    EXPECT_EQ(record.*timeField, time);
    for (const NamedField& f : kBodyFields) {
        if (f.field == timeField) continue;
        bool isOutput = false;
        for (double BodyRecord::*output : written) isOutput = isOutput || output == f.field;
        if (isOutput) {
            EXPECT_TRUE(std::isfinite(record.*f.field)) << f.name << " should hold a number";
        } else {
            EXPECT_TRUE(std::isnan(record.*f.field)) << f.name << " should be left alone";
        }
    }
}

// A planet's series writes its heliocentric place (radius, helioLon, helioLat) and nothing
// else.
inline void expectOnlyPlaceWritten(const BodyRecord& record, double BodyRecord::*timeField, double time) {
    expectOnlyWritten(record, timeField, time, {&BodyRecord::radius, &BodyRecord::helioLon, &BodyRecord::helioLat});
}

inline void runPlanetSeries(PlanetId planet, BodyRecord& record) {
    switch (planet) {
        case kMercury: mercurySeries(record); break;
        case kVenus: venusSeries(record); break;
        case kMars: marsSeries(record); break;
        case kJupiter: jupiterSeries(record); break;
        case kSaturn: saturnSeries(record); break;
        case kUranus: uranusSeries(record); break;
        case kNeptune: neptuneSeries(record); break;
    }
}
