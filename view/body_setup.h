// Start-up of the Sun, the Moon and the seven planets: label, model and its scale, and the
// inset-map image. Each planet has its own look when its files are there: a model of its
// own ("asset/saturn.mqo", the globe with its ring), or else its own duplicate of the planet
// model painted with its colour map ("asset/mars.png"). A planet whose files are missing or
// unreadable draws the plain planet model, like every planet of a working directory that
// holds only the shared planet files. The inset map shows the shared planet image for all.
#pragma once
#include "ephemeris/body.h"

constexpr float kSunModelScale = 3.0f;
constexpr float kMoonModelScale = 1.5f;
constexpr float kPlanetModelScale = 0.6f;

struct PlanetSetUp {
    const char16_t* name;
    float insetRadius;     // orbit circle in the inset map, pixels
    const char* fileStem;  // its own files: "asset/<stem>.mqo", "asset/<stem>.png"
};
// Mercury to Neptune, in PlanetId order.
extern const PlanetSetUp kPlanetSetUps[7];

// Loads "asset/earth.png", "asset/sun.png" and "asset/sun.mqo", in that order.
void setUpSunBody(SunRecord& sun);
// Loads "asset/moon.png" and "asset/moon.mqo".
void setUpMoonBody(BodyRecord& moon);
// Gives a planet its label, its own duplicate of the planet model at scale 0.6, its inset
// radius and the shared planet image.
void setUpPlanetBody(BodyRecord& planet, int planetModel, const char16_t* name, float insetRadiusPx,
                     int planetImage);
// Gives a planet its label, its inset radius, the shared planet image and its own look:
// "asset/<stem>.mqo" at scale 0.6 when that model loads; otherwise what setUpPlanetBody
// gives, painted with "asset/<stem>.png" when that image loads.
void setUpPlanetBodyWithOwnLook(BodyRecord& planet, int planetModel, const PlanetSetUp& setUp,
                                int planetImage);
