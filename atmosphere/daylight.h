// The clear daylit sky's luminance and colour, from the analytic model of Preetham, Shirley
// and Smits, "A Practical Analytic Model for Daylight", SIGGRAPH 1999 (their appendix A.2):
// the zenith luminance and chromaticity for the Sun's zenith angle and the air's turbidity,
// spread over the sky by Perez's all-weather distribution.
#pragma once

// The turbidity of a clear day's sky (Preetham's figures: 2 very clear, 3 clear, 6 hazy).
constexpr double kClearTurbidity = 2.5;

// Luminance Y (kcd/m2) and CIE chromaticity (x, y) of the sky.
struct DaylightSample {
    double luminanceKcd;
    double x, y;
};

// Zenith luminance, kcd/m2: Y_z = (4.0453 T - 4.9710) tan chi - 0.2155 T + 2.4192, with
// chi = (4/9 - T/120)(pi - 2 theta_s). Reference values for T 2.5: the Sun at the zenith
// 22.895, theta_s 60 degrees 4.3240, the Sun on the horizon 1.8805.
double zenithLuminanceKcd(double turbidity, double sunZenithRad);
// Zenith chromaticity (x, y): Preetham's cubic in theta_s with quadratic coefficients in T.
void zenithChromaticity(double turbidity, double sunZenithRad, double& x, double& y);

// The sky at zenith angle theta of a direction whose angle from the Sun is gamma, for the
// Sun at zenith angle theta_s: each of Y, x and y is its zenith value times
// F(theta, gamma) / F(0, theta_s), F = (1 + A e^(B / cos theta)) (1 + C e^(D gamma) + E cos^2 gamma).
// theta is held at 88 degrees or less (the distribution's denominator cos theta runs to 0
// at the horizon) and theta_s at 90 degrees or less (the model is for the Sun above it).
DaylightSample daylightSky(double turbidity, double sunZenithRad, double zenithRad, double gammaRad);
