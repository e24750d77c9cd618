// The sky's brightness and its colour on the screen.
#include "atmosphere/sky_colour.h"

#include <algorithm>
#include <cmath>

#include "atmosphere/daylight.h"

namespace {

// Turns a direction in a scene into sky brightness and a screen colour. brightnessAt does the
// shared work: it measures the angles to the Sun and the Moon, takes the night, Moon and Sun parts
// from one model and the daylight sample from another, and lets sunlitNl join the two for the
// Sun's share. skySample then passes the total brightness, with the daylight sample's
// chromaticity, to skyScreenColour. Angles are degrees here and become radians only on the way
// into the trigonometry and the daylight model.
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
// Preetham's kcd/m2 in nanolamberts.
constexpr double kNlPerKcd = 1000.0 / kCandelaPerM2PerNanolambert;
// The brightest level the sky reaches on the screen (of 255 for each channel's largest).
constexpr double kTopLevel = 235.0;

SkyLights lightsOf(const SkyScene& scene) {
    return {scene.sunAltitudeDeg, scene.moonAltitudeDeg, scene.moonPhaseAngleDeg};
}

DaylightSample daylightAt(const SkyScene& scene, double altitudeDeg, double sunDistanceDeg) {
    return daylightSky(kClearTurbidity, (90.0 - scene.sunAltitudeDeg) * kRad, (90.0 - altitudeDeg) * kRad,
                       sunDistanceDeg * kRad);
}

// The Sun's part of the sky's brightness (see sceneBrightnessNl).
double sunlitNl(const SkyScene& scene, const SkyBrightnessParts& parts, const DaylightSample& day) {
    const double h = scene.sunAltitudeDeg;
    if (h <= 0.0) return parts.sunNl;
    const double daylight = std::max(day.luminanceKcd, 0.0) * kNlPerKcd;
    if (h >= kFullDaylightFromDeg) return daylight;
    const double w = h / kFullDaylightFromDeg;
    // The blend is linear in the logarithm, so the result meets parts.sunNl at h = 0 and the
    // daylight value at the upper limit without a jump. Halfway, 1e7 and 1e9 nL give 1e8. The
    // 1e-30 floors keep the logarithms finite.
    return std::exp((1.0 - w) * std::log(std::max(parts.sunNl, 1e-30)) + w * std::log(std::max(daylight, 1e-30)));
}

double brightnessAt(const SkyScene& scene, double altitudeDeg, double azimuthDeg, DaylightSample& day) {
    const double rs = angleBetweenDeg(altitudeDeg, azimuthDeg, scene.sunAltitudeDeg, scene.sunAzimuthDeg);
    const double rm = angleBetweenDeg(altitudeDeg, azimuthDeg, scene.moonAltitudeDeg, scene.moonAzimuthDeg);
    const SkyBrightnessParts parts = skyBrightnessParts(lightsOf(scene), 90.0 - altitudeDeg, rs, rm);
    // Directions below the horizon take the horizon's daylight sample. It is worked out even with
    // the Sun down, because the caller still needs its x and y for the colour.
    day = daylightAt(scene, std::max(altitudeDeg, 0.0), rs);
    return parts.nightNl + parts.moonNl + sunlitNl(scene, parts, day);
}

}  // namespace

double angleBetweenDeg(double altitude1Deg, double azimuth1Deg, double altitude2Deg, double azimuth2Deg) {
    const double c = std::sin(altitude1Deg * kRad) * std::sin(altitude2Deg * kRad) +
                     std::cos(altitude1Deg * kRad) * std::cos(altitude2Deg * kRad) *
                         std::cos((azimuth1Deg - azimuth2Deg) * kRad);
    // Rounding can push the cosine just past 1 for coinciding directions, where acos would give
    // NaN. Azimuths need no wrapping: 350 and 10 degrees on the horizon give 20.
    return std::acos(std::clamp(c, -1.0, 1.0)) / kRad;
}

double sceneBrightnessNl(const SkyScene& scene, double altitudeDeg, double azimuthDeg) {
    DaylightSample day;
    return brightnessAt(scene, altitudeDeg, azimuthDeg, day);
}

void skyScreenColour(double brightnessNl, double x, double y, uint8_t& red, uint8_t& green, uint8_t& blue) {
    // Screen level follows the logarithm of brightness, so equal ratios of brightness make equal
    // steps between the black and full limits.
    const double level = std::clamp((std::log10(std::max(brightnessNl, 1e-30)) - std::log10(kBlackSkyNl)) /
                                        (std::log10(kFullSkyNl) - std::log10(kBlackSkyNl)),
                                    0.0, 1.0);
    if (level <= 0.0) {
        red = green = blue = 0;
        return;
    }
    // Jensen et al.'s blue shift: s is 1 in daylight vision and 0 in the rods' alone.
    const double candela = brightnessNl * kCandelaPerM2PerNanolambert;
    // The shift runs from 0.01 cd/m2 (s = 0) to about 4 cd/m2 (s = 1); 1 cd/m2 gives 0.77. At s =
    // 0 the chromaticity is 0.25, 0.25 whatever x and y were. The floor on cy protects the
    // divisions below.
    const double s = std::clamp((std::log10(candela) + 2.0) / 2.6, 0.0, 1.0);
    const double cx = s * x + (1.0 - s) * 0.25, cy = std::max(s * y + (1.0 - s) * 0.25, 1e-3);
    // CIE XYZ of luminance 1 to linear sRGB (IEC 61966-2-1), scaled so that the largest
    // channel is 1: the colour's hue at full strength.
    const double bigX = cx / cy, bigZ = (1.0 - cx - cy) / cy;
    // Negative channels, for colours outside the sRGB range, are cut to 0 before the largest is
    // sought.
    double r = std::max(3.2406 * bigX - 1.5372 - 0.4986 * bigZ, 0.0);
    double g = std::max(-0.9689 * bigX + 1.8758 + 0.0415 * bigZ, 0.0);
    double b = std::max(0.0557 * bigX - 0.2040 + 1.0570 * bigZ, 0.0);
    const double top = std::max({r, g, b, 1e-9});
    // Dividing by the largest channel leaves brightness to level alone. At s = 0 and level 1 the
    // channels 0.706, 0.990 and 1.966 become 84, 118 and 235.
    const double scale = kTopLevel * level / top;
    red = static_cast<uint8_t>(std::lround(std::min(r * scale, 255.0)));
    green = static_cast<uint8_t>(std::lround(std::min(g * scale, 255.0)));
    blue = static_cast<uint8_t>(std::lround(std::min(b * scale, 255.0)));
}

SkySample skySample(const SkyScene& scene, double altitudeDeg, double azimuthDeg) {
    DaylightSample day;
    SkySample out{};
    out.brightnessNl = brightnessAt(scene, altitudeDeg, azimuthDeg, day);
    skyScreenColour(out.brightnessNl, day.x, day.y, out.red, out.green, out.blue);
    return out;
}
