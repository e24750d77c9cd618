#include "time/horizontal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "time/observer_clock.h"

namespace {

constexpr double kRad = kPi / 180.0;

HorizontalPlace placeOf(double latitudeDeg, double decDeg, double hourAngleDeg) {
    // Hour angle H = LST - RA: put the star at RA 0 and turn the sidereal time.
    HorizontalPlace place{};
    raDecToHorizontal(place, latitudeDeg * kRad, 0.0, decDeg * kRad, hourAngleDeg * kRad);
    return place;
}

TEST(Horizontal, AzimuthRunsFromTheSouthThroughTheWest) {
    struct {
        double latitudeDeg, decDeg, hourAngleDeg;
        double azimuthDeg, altitudeDeg;
    } cases[] = {
        {35.0, 10.0, 1.0, 2.3293, 64.9833},     // just past the meridian: west of south
        {35.0, 10.0, -1.0, 357.6706, 64.9833},  // just before: east of south
        {35.0, 60.0, 1.0, 178.8172, 64.9915},   // north of the zenith: just west of north
        {35.0, 60.0, -1.0, 181.1827, 64.9915},
        {35.0, 0.0, 90.0, 90.0, 0.0},            // the equator meets the horizon in the west
        {35.0, 0.0, -90.0, 270.0, 0.0},          // and in the east
        {35.0, -20.0, 0.0, 0.0, 35.0},           // on the meridian: 90 - phi + delta
        {35.0, 80.0, 180.0, 180.0, 25.0},        // lower culmination in the north
        {90.0, 23.5, 47.0, -1.0, 23.5},          // at the pole the altitude is the declination
        {-33.9, -60.0, 0.0, 0.0, 63.9},          // southern site, south of its zenith
        {-33.9, 10.0, 0.0, 180.0, 46.1},         // southern site, north of its zenith
    };
    for (const auto& c : cases) {
        const HorizontalPlace place = placeOf(c.latitudeDeg, c.decDeg, c.hourAngleDeg);
        if (c.azimuthDeg >= 0.0) {
            const double diff = std::remainder(place.azimuthDeg - c.azimuthDeg, 360.0);
            EXPECT_NEAR(diff, 0.0, 1e-4) << c.latitudeDeg << " " << c.decDeg << " " << c.hourAngleDeg;
            EXPECT_GE(place.azimuthDeg, 0.0);
            EXPECT_LT(place.azimuthDeg, 360.0);
        }
        EXPECT_NEAR(place.altitudeDeg, c.altitudeDeg, 1e-4) << c.latitudeDeg << " " << c.decDeg;
    }
}

TEST(Horizontal, CelestialPoleStandsAtTheLatitude) {
    for (const double latitudeDeg : {-60.0, 0.0, 35.681, 89.0}) {
        EXPECT_NEAR(placeOf(latitudeDeg, 90.0, 123.0).altitudeDeg, latitudeDeg, 1e-9);
    }
}

TEST(Horizontal, ZenithAndNadirHaveAzimuthZeroAndFiniteAltitude) {
    HorizontalPlace place{};
    vectorToAzAlt(place, {0.0, 0.0, 1.0});
    EXPECT_EQ(place.azimuthDeg, 0.0);
    EXPECT_EQ(place.altitudeDeg, 90.0);
    vectorToAzAlt(place, {0.0, 0.0, -1.0});
    EXPECT_EQ(place.azimuthDeg, 0.0);
    EXPECT_EQ(place.altitudeDeg, -90.0);
    // A star through the zenith: rounding may leave |z| a hair above 1.
    vectorToAzAlt(place, {0.0, 0.0, 1.0000000000000002});
    EXPECT_EQ(place.altitudeDeg, 90.0);
    // Due west, due east and due north, exactly on the axes.
    vectorToAzAlt(place, {0.0, -1.0, 0.0});
    EXPECT_DOUBLE_EQ(place.azimuthDeg, 90.0);
    vectorToAzAlt(place, {0.0, 1.0, 0.0});
    EXPECT_DOUBLE_EQ(place.azimuthDeg, 270.0);
    vectorToAzAlt(place, {-1.0, 0.0, 0.0});
    EXPECT_DOUBLE_EQ(place.azimuthDeg, 180.0);
    vectorToAzAlt(place, {-0.9, -0.0, 0.43});
    EXPECT_DOUBLE_EQ(place.azimuthDeg, 180.0);
    vectorToAzAlt(place, {1e-300, -1.0, 0.0});
    EXPECT_DOUBLE_EQ(place.azimuthDeg, 90.0);
    vectorToAzAlt(place, {-1e-300, 1.0, 0.0});
    EXPECT_DOUBLE_EQ(place.azimuthDeg, 270.0);
}

TEST(Horizontal, RotationIsTheProductOfSiderealTurnAndLatitudeTilt) {
    const Matrix3x3 a = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
    const Matrix3x3 b = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 2}}};
    Matrix3x3 r;
    multiply3x3(r, a, b);
    const double expected[3][3] = {{-2, 1, 6}, {-5, 4, 12}, {-8, 7, 18}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(r.m[i][j], expected[i][j]);
    // The rotation keeps unit length.
    Vector3 h;
    equatorialToHorizontal(h, 1.234, 0.6, {0.6, 0.0, 0.8});
    EXPECT_NEAR(h.x * h.x + h.y * h.y + h.z * h.z, 1.0, 1e-15);
}

}  // namespace
