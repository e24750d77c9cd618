// The solar-system map in the top-right corner: the Sun in the middle, the Earth and the
// seven planets on fixed circles at their heliocentric longitudes (not to scale), the Moon
// beside the Earth in the direction of its geocentric longitude. Seen from the north of the
// ecliptic: longitude 0 straight down from the Sun, 90 degrees to the right.
#pragma once
#include "ephemeris/body.h"

constexpr int kInsetLeftPx = 852;
constexpr int kInsetTopPx = 0;
constexpr int kInsetRightPx = 1152;
constexpr int kInsetBottomPx = 300;
constexpr int kInsetCentreXPx = 1002;
constexpr int kInsetCentreYPx = 150;

// Background, outline, the Earth's circle and the planets' circles: the same in every frame,
// so kept as a picture by the kit. No body image crosses another body's circle (they lie
// 15 pixels apart), so drawing every circle before the images looks as drawing each with
// its body.
void drawInsetGround(const BodyRecord planets[7]);
// The Sun and the Earth; writes the Earth's offset from the centre into the Sun's render copy.
void drawInsetFrame(SunRecord& sun);
void drawInsetMoon(const BodyRecord& moon, float earthInsetXPx, float earthInsetYPx);
void drawInsetPlanet(const BodyRecord& planet);
// The whole map in its order, with bilinear filtering for the images.
void drawInsetMap(SunRecord& sun, const BodyRecord& moon, const BodyRecord planets[7]);
