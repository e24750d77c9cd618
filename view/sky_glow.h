// The sky's light behind the ground view: the sky model (atmosphere/sky_colour.h) sampled on
// a coarse grid of altitude and azimuth, drawn as a dome of coloured triangles before
// everything else (nothing when every corner is black), and read back at a star's place for
// the faintest magnitude the sky lets the window show there and the sky's colour behind it.
#pragma once
#include <cstdint>
#include <vector>

#include "atmosphere/sky_colour.h"
#include "platform/kit.h"

// The grid: 36 azimuths 10 degrees apart, and these altitudes, closer together low down
// where the twilight changes fastest. Below the lowest sky row the dome holds the
// horizon's colour down to -10 degrees, under the ground's rim.
constexpr int kGlowColumns = 36;
constexpr int kGlowRows = 12;
constexpr double kGlowAltitudesDeg[kGlowRows] = {-10.0, 0.0, 3.0, 7.0, 12.0, 18.0, 26.0, 35.0, 46.0, 58.0, 72.0, 90.0};
// Drawn without depth, first, so any radius in the view volume would do; at 99 the whole
// dome lies beyond the near plane even in the corners of the ground view (at 90 the chords
// there came nearer than 56.1 and left the corners black).
constexpr double kGlowRadiusWorld = 99.0;

struct SkyGlow {
    bool sampled;  // false until the first scene
    SkyScene scene;  // of the samples
    bool lit;        // some corner is not black: the dome is drawn
    float limitMag[kGlowRows][kGlowColumns];  // windowLimitingMagnitude there
    uint8_t rgb[kGlowRows][kGlowColumns][3];
    std::vector<KitColourVertex> triangles;  // the dome, two triangles a cell
};

// Samples the model for this scene, unless the scene is the one last sampled.
void updateSkyGlow(SkyGlow& glow, const SkyScene& scene);
// The dome, when lit.
void drawSkyGlow(const SkyGlow& glow);

// Read back between the grid's corners (bilinear in altitude and azimuth; the lowest sky row
// below the horizon, the zenith's above it): the window's limiting magnitude and the sky's
// colour at an apparent altitude and azimuth (from the south through the west), degrees.
double glowLimitMag(const SkyGlow& glow, double altitudeDeg, double azimuthDeg);
void glowColour(const SkyGlow& glow, double altitudeDeg, double azimuthDeg, int rgb[3]);
