// Preetham, Shirley and Smits (1999): the zenith values and the Perez distribution.
#include "atmosphere/daylight.h"

#include <algorithm>
#include <cmath>

namespace {

// Evaluates a clear sky's luminance and chromaticity in one direction, as zenith values scaled by
// a distribution over the sky. daylightSky limits the two zenith angles, asks for the zenith
// values at that Sun, then multiplies each by its own ratio from relative, which differs only in
// the coefficient set. All angles are radians and nothing is kept between calls.
constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxViewZenithRad = 88.0 * kPi / 180.0;

struct Perez {
    double a, b, c, d, e;
};

// The distribution coefficients as linear functions of the turbidity (Preetham, appendix A.2).
Perez luminanceCoefficients(double t) {
    return {0.1787 * t - 1.4630, -0.3554 * t + 0.4275, -0.0227 * t + 5.3251, 0.1206 * t - 2.5771,
            -0.0670 * t + 0.3703};
}
Perez xCoefficients(double t) {
    return {-0.0193 * t - 0.2592, -0.0665 * t + 0.0008, -0.0004 * t + 0.2125, -0.0641 * t - 0.8989,
            -0.0033 * t + 0.0452};
}
Perez yCoefficients(double t) {
    return {-0.0167 * t - 0.2608, -0.0950 * t + 0.0092, -0.0079 * t + 0.2102, -0.0441 * t - 1.6537,
            -0.0109 * t + 0.0529};
}

// The first factor depends on height above the horizon, the second on the angle from the Sun. For
// luminance at turbidity 2.5, a is -1.016 and b is -0.461, so the first factor rises from about
// 0.36 at the zenith to nearly 1 at 88 degrees.
double perez(const Perez& p, double zenithRad, double gammaRad) {
    const double cosGamma = std::cos(gammaRad);
    return (1.0 + p.a * std::exp(p.b / std::cos(zenithRad))) *
           (1.0 + p.c * std::exp(p.d * gammaRad) + p.e * cosGamma * cosGamma);
}

// F(theta, gamma) / F(0, theta_s): the sky's value relative to the zenith's.
double relative(const Perez& p, double zenithRad, double gammaRad, double sunZenithRad) {
    // At the zenith gammaRad equals sunZenithRad, so the ratio is 1 and the zenith value comes
    // back unchanged.
    return perez(p, zenithRad, gammaRad) / perez(p, 0.0, sunZenithRad);
}

}  // namespace

double zenithLuminanceKcd(double turbidity, double sunZenithRad) {
    const double t = turbidity;
    // With the Sun on the horizon chi is 0 and only the terms outside the tangent remain; a larger
    // angle would turn chi negative.
    const double chi = (4.0 / 9.0 - t / 120.0) * (kPi - 2.0 * sunZenithRad);
    return (4.0453 * t - 4.9710) * std::tan(chi) - 0.2155 * t + 2.4192;
}

void zenithChromaticity(double turbidity, double sunZenithRad, double& x, double& y) {
    const double t = turbidity, t2 = t * t;
    const double s = sunZenithRad, s2 = s * s, s3 = s2 * s;
    x = (0.00166 * s3 - 0.00375 * s2 + 0.00209 * s) * t2 + (-0.02903 * s3 + 0.06377 * s2 - 0.03202 * s + 0.00394) * t +
        (0.11693 * s3 - 0.21196 * s2 + 0.06052 * s + 0.25886);
    y = (0.00275 * s3 - 0.00610 * s2 + 0.00317 * s) * t2 + (-0.04214 * s3 + 0.08970 * s2 - 0.04153 * s + 0.00516) * t +
        (0.15346 * s3 - 0.26756 * s2 + 0.06670 * s + 0.26688);
}

DaylightSample daylightSky(double turbidity, double sunZenithRad, double zenithRad, double gammaRad) {
    const double sunZenith = std::min(sunZenithRad, kPi / 2.0);
    const double zenith = std::min(zenithRad, kMaxViewZenithRad);
    double xz, yz;
    zenithChromaticity(turbidity, sunZenith, xz, yz);
    return {zenithLuminanceKcd(turbidity, sunZenith) *
                relative(luminanceCoefficients(turbidity), zenith, gammaRad, sunZenith),
            xz * relative(xCoefficients(turbidity), zenith, gammaRad, sunZenith),
            yz * relative(yCoefficients(turbidity), zenith, gammaRad, sunZenith)};
}
