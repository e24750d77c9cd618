// Start-up of the Sun, the Moon and the seven planets: label, model and its scale, and the
// inset-map image. The seven planets share one loaded model through duplicates, so they
// look alike in the sky and differ only in place and label.
#pragma once
#include "ephemeris/body.h"

constexpr float kSunModelScale = 3.0f;
constexpr float kMoonModelScale = 1.5f;
constexpr float kPlanetModelScale = 0.6f;

struct PlanetSetUp {
    const char16_t* name;
    float insetRadius;  // orbit circle in the inset map, pixels
};
// Mercury to Neptune, in PlanetId order.
extern const PlanetSetUp kPlanetSetUps[7];

// Loads "asset/earth.png", "asset/sun.png" and "asset/sun.mqo", in that order.
void setUpSunBody(SunRecord& sun);
// Loads "asset/moon.png" and "asset/moon.mqo".
void setUpMoonBody(BodyRecord& moon);
// Gives a planet its label, its own duplicate of the planet model at scale 0.6, its inset
// radius and the shared planet image.
void setUpPlanetBody(BodyRecord& planet, int planetModel, const char16_t* name, float insetRadius,
                     int planetImage);
