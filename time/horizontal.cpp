// Equatorial to horizontal coordinates.
#include "time/horizontal.h"

#include <cmath>

#include "time/angles.h"

void multiply3x3(Matrix3x3& result, const Matrix3x3& a, const Matrix3x3& b) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            result.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
        }
    }
}

Vector3 rotate(const Matrix3x3& m, const Vector3& v) {
    return {m.m[0][0] * v.x + m.m[0][1] * v.y + m.m[0][2] * v.z, m.m[1][0] * v.x + m.m[1][1] * v.y + m.m[1][2] * v.z,
            m.m[2][0] * v.x + m.m[2][1] * v.y + m.m[2][2] * v.z};
}

Matrix3x3 horizontalRotation(double siderealRad, double latitudeRad) {
    const double ct = std::cos(siderealRad), st = std::sin(siderealRad);
    const double cp = std::cos(latitudeRad), sp = std::sin(latitudeRad);
    // Rz turns the equator by the local sidereal time (hour angle frame); Ry tilts the pole
    // down to the latitude, so that x points to the south point and z to the zenith.
    const Matrix3x3 rz = {{{ct, st, 0.0}, {-st, ct, 0.0}, {0.0, 0.0, 1.0}}};
    const Matrix3x3 ry = {{{sp, 0.0, -cp}, {0.0, 1.0, 0.0}, {cp, 0.0, sp}}};
    Matrix3x3 m;
    multiply3x3(m, ry, rz);
    return m;
}

void equatorialToHorizontal(Vector3& out, double siderealRad, double latitudeRad, const Vector3& v) {
    out = rotate(horizontalRotation(siderealRad, latitudeRad), v);
}

void vectorToAzAlt(HorizontalPlace& place, const Vector3& h) {
    // The azimuth is the angle of the point (x, -y) from the south point, reduced to
    // 0..360: the principal value of atan(-(y/x)), moved by half a turn when x < 0. The
    // quadrant is taken from the signs of x and y, not from the angle found, so that an
    // object exactly on the meridian or the prime vertical lands on the right side (a body
    // due west whose x rounds to 0, or one due north whose y rounds to -0).
    double azimuthDeg = 0.0;  // the zenith and the nadir have no azimuth
    if (h.x > 0.0) {
        azimuthDeg = toDeg(std::atan(-(h.y / h.x)));
        if (azimuthDeg < 0.0) azimuthDeg += 360.0;
        if (azimuthDeg >= 360.0) azimuthDeg -= 360.0;
    } else if (h.x < 0.0) {
        azimuthDeg = toDeg(std::atan(-(h.y / h.x))) + 180.0;
    } else if (h.y != 0.0) {
        azimuthDeg = h.y < 0.0 ? 90.0 : 270.0;
    }
    place.azimuthDeg = azimuthDeg + 0.0;  // no negative zero
    // Rounding can put |z| a hair above 1 at the zenith or the nadir.
    const double z = h.z > 1.0 ? 1.0 : h.z < -1.0 ? -1.0 : h.z;
    place.altitudeDeg = toDeg(std::asin(z));
}

void raDecToHorizontal(HorizontalPlace& place, double latitudeRad, double raRad, double decRad,
                       double siderealRad) {
    const Vector3 v = {std::cos(decRad) * std::cos(raRad), std::cos(decRad) * std::sin(raRad), std::sin(decRad)};
    Vector3 h;
    equatorialToHorizontal(h, siderealRad, latitudeRad, v);
    vectorToAzAlt(place, h);
}
