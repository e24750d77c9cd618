// The solar-system map in the top-right corner: the Sun in the middle, the Earth and the
// seven planets on fixed circles at their heliocentric longitudes (not to scale), the Moon
// beside the Earth in the direction of its geocentric longitude. Seen from the north of the
// ecliptic: longitude 0 straight down from the Sun, 90 degrees to the right.
#pragma once
#include "ephemeris/body.h"

constexpr int kInsetLeft = 852;
constexpr int kInsetTop = 0;
constexpr int kInsetRight = 1152;
constexpr int kInsetBottom = 300;
constexpr int kInsetCentreX = 1002;
constexpr int kInsetCentreY = 150;

// Background, outline, Sun, the Earth's circle and the Earth; writes the Earth's offset
// from the centre into the Sun's render copy.
void drawInsetFrame(SunRecord& sun);
void drawInsetMoon(const BodyRecord& moon, float earthInsetX, float earthInsetY);
void drawInsetPlanet(const BodyRecord& planet);
// The whole map in its order, with bilinear filtering for the images.
void drawInsetMap(SunRecord& sun, const BodyRecord& moon, const BodyRecord planets[7]);
