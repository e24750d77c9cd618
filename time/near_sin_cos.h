// Sine and cosine of an angle near one whose sine and cosine are known: the addition theorem
// with the series of the small difference, which needs no library call and gives the
// library's results to rounding. For angles that move a little at each step: the star
// places under proper motion and precession, and the stars' points on the sky sphere
// between one clock step and the next.
#pragma once
#include <cmath>

// The largest difference, radians, taken by the series: the terms left out are below 1e-20.
constexpr double kSmallAngleRad = 0.02;

// sin and cos of a small angle (|angleRad| <= kSmallAngleRad) by their series.
inline void smallSinCos(double angleRad, double& s, double& c) {
    const double x = angleRad, x2 = x * x;
    s = x * (1.0 - x2 / 6.0 * (1.0 - x2 / 20.0 * (1.0 - x2 / 42.0)));
    c = 1.0 - x2 / 2.0 * (1.0 - x2 / 12.0 * (1.0 - x2 / 30.0 * (1.0 - x2 / 56.0)));
}

// sin and cos of angleRad from those of angle0Rad: by the addition theorem when the two lie
// within kSmallAngleRad of each other, else (a NaN too) by the library.
inline void shiftedSinCos(double angleRad, double angle0Rad, double sin0, double cos0, double& s, double& c) {
    const double deltaRad = angleRad - angle0Rad;
    if (!(std::fabs(deltaRad) <= kSmallAngleRad)) {
        s = std::sin(angleRad);
        c = std::cos(angleRad);
        return;
    }
    double sd, cd;
    smallSinCos(deltaRad, sd, cd);
    s = sin0 * cd + cos0 * sd;
    c = cos0 * cd - sin0 * sd;
}

// An angle whose sine and cosine the library worked out: what nearby angles are shifted from.
struct SinCosAnchor {
    double angleRad, sin, cos;
};

// sin and cos of angleRad, shifted from the anchor when it lies near; otherwise by the library,
// and the anchor moves to angleRad. Each result is thus one shift at most from a library
// value, however many small steps came before it.
inline void sinCosNear(double angleRad, SinCosAnchor& anchor, double& s, double& c) {
    if (!(std::fabs(angleRad - anchor.angleRad) <= kSmallAngleRad)) {
        anchor = {angleRad, std::sin(angleRad), std::cos(angleRad)};
        s = anchor.sin;
        c = anchor.cos;
        return;
    }
    shiftedSinCos(angleRad, anchor.angleRad, anchor.sin, anchor.cos, s, c);
}
