// The brightness of the sky in the visual (V) band by night, under the Moon and in twilight,
// from Schaefer's model: B. E. Schaefer, "Astronomy and the limits of vision", Vistas in
// Astronomy 36, 311 (1993), as his program gives it in "To the Visual Limits", Sky and
// Telescope 95 (5), 57 (May 1998). One band, the extinction coefficient of the window (0.2
// magnitudes per airmass), the solar cycle at its mean.
#pragma once

// Where the Sun and the Moon stand, and the Moon's phase, for one sky.
struct SkyLights {
    double sunAltitudeDeg;
    double moonAltitudeDeg;
    double moonPhaseAngleDeg;  // Sun-Moon-Earth angle: 0 full, 180 new
};

// The three parts of the sky's V brightness in one direction, nanolamberts: the night sky's
// own glow (airglow and starlight, dimmed by extinction), the Moon's scattered light (0 with
// the Moon down), and the Sun's, the lesser of Schaefer's twilight and daylight terms.
struct SkyBrightnessParts {
    double nightNl, moonNl, sunNl;
};

// The airmass of a zenith distance, Schaefer's X = 1 / (cos z + 0.025 e^(-11 cos z)):
// 1 at the zenith, 40 at the horizon (and 40 below it).
double skyAirmass(double zenithDistanceDeg);

// The sky's V brightness in a direction at zenith distance z, rs degrees from the Sun and rm
// from the Moon (Schaefer 1998, with k = 0.2):
//   night     B_n = 1e-13 (0.4 + 0.6 / sqrt(1 - 0.96 sin^2 z)) 10^(-0.4 k X)
//   Moon      B_m = 10^(-0.4 (m_M + 32.22)) (1 - 10^(-0.4 k X)) (f(rm) C + 440000 (1 - C)),
//             m_M = -12.73 + 0.026 |a| + 4e-9 a^4, C = 10^(-0.4 k X_M),
//             f(r) = 6.2e7 / r^2 + 10^(6.15 - r / 40) + 10^5.36 (1.06 + cos^2 r)
//   twilight  B_t = 10^(-0.4 (-15.69 + 32.5 - h_S - z / (360 k))) (100 / rs) (1 - 10^(-0.4 k X))
//   daylight  B_d = 10^(-0.4 (-15.69 + 43.27)) (1 - 10^(-0.4 k X)) (f(rs) C_S + 440000 (1 - C_S))
// in Schaefer's units, divided by 1.11e-15 for nanolamberts. The angles from the Sun and the
// Moon are held at a quarter of a degree or more (their discs' radius).
// Reference values: the dark zenith 74.93 nL (21.7 magnitudes per square arcsecond); the
// zenith with the Sun at -6 degrees 1.187e5 nL and at -12 degrees 444.6 nL (twilight alone);
// the zenith under a full Moon 60 degrees high 2377 nL of moonlight, under a half Moon 216.3.
SkyBrightnessParts skyBrightnessParts(const SkyLights& lights, double zenithDistanceDeg, double sunDistanceDeg,
                                      double moonDistanceDeg);
double skyBrightnessNl(const SkyLights& lights, double zenithDistanceDeg, double sunDistanceDeg,
                       double moonDistanceDeg);

// Surface brightness, magnitudes per square arcsecond, from nanolamberts and back: Garstang's
// B = 34.08 exp(20.7233 - 0.92104 m) (PASP 98, 364, 1986), so that 22.0 is 54.0 nL.
double nanolambertsToMagArcsec2(double brightnessNl);
double magArcsec2ToNanolamberts(double magArcsec2);
// 1 nanolambert is 1e-9 / pi cd/cm2: 3.1831e-6 cd/m2.
constexpr double kCandelaPerM2PerNanolambert = 3.18309886e-6;
