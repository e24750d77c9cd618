// Schaefer's sky brightness in the V band (Sky and Telescope, May 1998).
#include "atmosphere/sky_brightness.h"

#include <algorithm>
#include <cmath>

#include "atmosphere/extinction.h"

namespace {

constexpr double kDegToRadHere = 3.14159265358979323846 / 180.0;
// Schaefer's constants of the V band: the night sky's brightness, the magnitudes of the Moon
// and the Sun in it, and the conversion of his units to nanolamberts.
constexpr double kNightV = 1.0e-13;
constexpr double kMoonMagnitudeV = -11.05;
constexpr double kSunMagnitudeV = -26.74;
constexpr double kUnitsPerNanolambert = 1.11e-15;
constexpr double kSmallestAngleDeg = 0.25;

// Schaefer's scattering function of the angle r (degrees) from the source: Rayleigh and
// aerosol (Mie) scattering, with the aureole's 6.2e7 / r^2.
double scattering(double rDeg) {
    const double c = std::cos(rDeg * kDegToRadHere);
    return 6.2e7 / (rDeg * rDeg) + std::pow(10.0, 6.15 - rDeg / 40.0) + std::pow(10.0, 5.36) * (1.06 + c * c);
}

double dimming(double k, double airmass) { return std::pow(10.0, -0.4 * k * airmass); }

}  // namespace

double skyAirmass(double zenithDistanceDeg) {
    if (!(zenithDistanceDeg < 90.0)) return 40.0;
    const double c = std::cos(zenithDistanceDeg * kDegToRadHere);
    return 1.0 / (c + 0.025 * std::exp(-11.0 * c));
}

SkyBrightnessParts skyBrightnessParts(const SkyLights& lights, double zenithDistanceDeg, double sunDistanceDeg,
                                      double moonDistanceDeg) {
    const double k = kExtinctionPerAirmass;
    const double z = std::clamp(zenithDistanceDeg, 0.0, 90.0);
    const double x = skyAirmass(z);
    const double scatteredHere = 1.0 - dimming(k, x);  // the air's share along this line of sight
    const double sinZ = std::sin(z * kDegToRadHere);

    SkyBrightnessParts parts{};
    parts.nightNl = kNightV * (0.4 + 0.6 / std::sqrt(1.0 - 0.96 * sinZ * sinZ)) * dimming(k, x);

    if (lights.moonAltitudeDeg > 0.0) {
        const double a = std::fabs(lights.moonPhaseAngleDeg);
        const double moonMagnitude = -12.73 + 0.026 * a + 4.0e-9 * a * a * a * a;
        const double c = dimming(k, skyAirmass(90.0 - lights.moonAltitudeDeg));
        const double r = std::max(moonDistanceDeg, kSmallestAngleDeg);
        parts.moonNl = std::pow(10.0, -0.4 * (moonMagnitude - kMoonMagnitudeV + 43.27)) * scatteredHere *
                       (scattering(r) * c + 440000.0 * (1.0 - c));
    }

    const double rs = std::max(sunDistanceDeg, kSmallestAngleDeg);
    const double twilight =
        std::pow(10.0, -0.4 * (kSunMagnitudeV - kMoonMagnitudeV + 32.5 - lights.sunAltitudeDeg - z / (360.0 * k))) *
        (100.0 / rs) * scatteredHere;
    const double cs = dimming(k, skyAirmass(90.0 - lights.sunAltitudeDeg));
    const double daylight = std::pow(10.0, -0.4 * (kSunMagnitudeV - kMoonMagnitudeV + 43.27)) * scatteredHere *
                            (scattering(rs) * cs + 440000.0 * (1.0 - cs));
    parts.sunNl = std::min(twilight, daylight);

    parts.nightNl /= kUnitsPerNanolambert;
    parts.moonNl /= kUnitsPerNanolambert;
    parts.sunNl /= kUnitsPerNanolambert;
    return parts;
}

double skyBrightnessNl(const SkyLights& lights, double zenithDistanceDeg, double sunDistanceDeg,
                       double moonDistanceDeg) {
    const SkyBrightnessParts p = skyBrightnessParts(lights, zenithDistanceDeg, sunDistanceDeg, moonDistanceDeg);
    return p.nightNl + p.moonNl + p.sunNl;
}

double nanolambertsToMagArcsec2(double brightnessNl) {
    return (20.7233 - std::log(brightnessNl / 34.08)) / 0.92104;
}

double magArcsec2ToNanolamberts(double magArcsec2) { return 34.08 * std::exp(20.7233 - 0.92104 * magArcsec2); }
