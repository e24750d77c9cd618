// The sky the window draws behind the ground view: in each direction the sky's brightness
// (by day Preetham's daylight, else Schaefer's twilight; then the Moon's light and the
// night's own glow) and the colour of that brightness on the screen.
#pragma once
#include <cstdint>

#include "atmosphere/sky_brightness.h"

// The Sun and the Moon: their altitudes without the air (the twilight is reckoned by the
// Sun's true altitude) and azimuths (from the south through the west), degrees, and the
// Moon's phase angle.
struct SkyScene {
    double sunAltitudeDeg, sunAzimuthDeg;
    double moonAltitudeDeg, moonAzimuthDeg;
    double moonPhaseAngleDeg;
};

// The sky in one direction: its V brightness, nanolamberts, and its colour on the screen as
// 8-bit sRGB levels.
struct SkySample {
    double brightnessNl;
    uint8_t red, green, blue;
};

// The Sun's altitude, degrees, from which on the daylight is Preetham's alone; from the
// horizon up to it, its logarithm goes over from Schaefer's twilight to Preetham's.
constexpr double kFullDaylightFromDeg = 3.0;
// The faintest sky the screen shows above black, and the sky it shows at full level,
// nanolamberts: the sky with the Sun at -18 degrees and the Moon down is at most 191 nL
// (toward the Sun on the horizon), so it stays black.
constexpr double kBlackSkyNl = 250.0;
constexpr double kFullSkyNl = 3.0e9;

// The angle between two directions given by altitude and azimuth, degrees.
double angleBetweenDeg(double altitude1Deg, double azimuth1Deg, double altitude2Deg, double azimuth2Deg);

// The sky's V brightness at a direction: the Sun's part is Preetham's daylight luminance
// (clear air, kClearTurbidity) by day, Schaefer's twilight at or below the horizon, and
// between them the geometric mean weighted by the Sun's altitude.
double sceneBrightnessNl(const SkyScene& scene, double altitudeDeg, double azimuthDeg);

// The screen colour of a sky of brightness B whose daylight chromaticity is (x, y): the level
// grows with log B from kBlackSkyNl (0) to kFullSkyNl (full), and the colour goes over to the
// blue of the rods' vision in dim light (Jensen et al., "A Physically-Based Night Sky
// Model", SIGGRAPH 2001: toward x = y = 0.25 as the luminance falls from 4 to 0.01 cd/m2).
void skyScreenColour(double brightnessNl, double x, double y, uint8_t& red, uint8_t& green, uint8_t& blue);

// Both at a direction.
SkySample skySample(const SkyScene& scene, double altitudeDeg, double azimuthDeg);
