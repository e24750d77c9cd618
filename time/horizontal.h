// Equatorial to horizontal coordinates for an observer on the Earth.
// Equatorial frame: x to the vernal equinox, y to RA 90 deg, z to the north celestial pole.
// Horizontal frame: x to the south point, y to the east point, z to the zenith.
// Azimuth is measured from the south point through the west: 0 S, 90 W, 180 N, 270 E.
#pragma once

struct Vector3 {
    double x, y, z;
};

// Row-major: m[row][column].
struct Matrix3x3 {
    double m[3][3];
};

// The common head of star and body records: written by the horizontal conversion.
// HorizontalPlace fields, with their units:
//   azimuthDeg    degrees in [0, 360), from the south point through the west
//   altitudeDeg   degrees, -90 (nadir) to 90 (zenith)
struct HorizontalPlace {
    double azimuthDeg;
    double altitudeDeg;
};

void multiply3x3(Matrix3x3& result, const Matrix3x3& a, const Matrix3x3& b);
// m v.
Vector3 rotate(const Matrix3x3& m, const Vector3& v);
// The rotation from the equatorial into the horizontal frame: about z by the local sidereal
// time, then tilted about y by the latitude. The star update builds it once per step.
Matrix3x3 horizontalRotation(double siderealRad, double latitudeRad);
// Rotates the equatorial unit vector v into the horizontal frame (horizontalRotation).
void equatorialToHorizontal(Vector3& out, double siderealRad, double latitudeRad, const Vector3& v);
// Azimuth (from the south through the west, in [0, 360)) and altitude of a horizontal unit
// vector. The exact zenith and nadir have no azimuth; they get 0.
void vectorToAzAlt(HorizontalPlace& place, const Vector3& h);
void raDecToHorizontal(HorizontalPlace& place, double latitudeRad, double raRad, double decRad,
                       double siderealRad);
