// The solar-system inset map.
#include "view/inset_map.h"

#include <cmath>

#include "platform/kit.h"
#include "time/angles.h"

namespace {

constexpr int kEarthCircleRadiusPx = 45;
constexpr double kMoonFromEarthPx = 6.0;
constexpr float kImageHalfPx = 3.0f;  // a body image's top-left corner: 3 left and 3 up
// The Sun's image has its own corner: 7 pixels left of the map's centre and 8 above it, not the 3
// and 3 of the other bodies.
constexpr int kSunImageXPx = 995;
constexpr int kSunImageYPx = 142;

void drawOrbitCircle(int radiusPx) {
    kitDrawCircle(kInsetCentreXPx, kInsetCentreYPx, radiusPx, kitColour(120, 120, 120), false, 1);
}

}  // namespace

void drawInsetGround(const BodyRecord planets[7]) {
    kitDrawRect(kInsetLeftPx, kInsetTopPx, kInsetRightPx, kInsetBottomPx, kitColour(0, 0, 0), true);
    kitDrawRect(kInsetLeftPx, kInsetTopPx, kInsetRightPx, kInsetBottomPx, kitColour(0, 160, 200), false);
    drawOrbitCircle(kEarthCircleRadiusPx);
    // Circles take whole-pixel radii, so 60.7 is drawn as 60. drawInsetPlanet keeps the fraction,
    // which puts an image less than a pixel off its circle.
    for (int p = 0; p < 7; ++p) drawOrbitCircle(static_cast<int>(std::trunc(planets[p].insetRadius)));
}

void drawInsetFrame(SunRecord& sun) {
    kitDrawImage(kSunImageXPx, kSunImageYPx, sun.body.textureHandle, true);
    // The Earth stands opposite the Sun's geometric longitude.
    const double earthLonRad = sun.geometricLonRad + kPi;
    // Sine goes to x and cosine to y, with y growing downwards. A solar longitude of 0 puts the
    // Earth at longitude pi, offset (0, -45), straight above the Sun. The stored values are
    // offsets from the centre, not screen positions.
    sun.earthInsetX = static_cast<float>(std::sin(earthLonRad) * kEarthCircleRadiusPx);
    sun.earthInsetY = static_cast<float>(std::cos(earthLonRad) * kEarthCircleRadiusPx);
    kitDrawImageF(sun.earthInsetX + kInsetCentreXPx - kImageHalfPx, sun.earthInsetY + kInsetCentreYPx - kImageHalfPx,
                  sun.earthTextureHandle, true);
}

void drawInsetMoon(const BodyRecord& moon, float earthInsetXPx, float earthInsetYPx) {
    // The Moon's offset is added to the Earth's, so both arguments must be the offsets
    // drawInsetFrame wrote for this frame.
    const float moonXPx = static_cast<float>(std::sin(moon.eclLon) * kMoonFromEarthPx + earthInsetXPx);
    const float moonYPx = static_cast<float>(std::cos(moon.eclLon) * kMoonFromEarthPx + earthInsetYPx);
    kitDrawImageF(moonXPx + kInsetCentreXPx - kImageHalfPx, moonYPx + kInsetCentreYPx - kImageHalfPx,
                  moon.textureHandle, true);
}

void drawInsetPlanet(const BodyRecord& planet) {
    const double orbitRadiusPx = planet.insetRadius;
    const float dxPx = static_cast<float>(std::sin(planet.helioLon) * orbitRadiusPx);
    const float dyPx = static_cast<float>(std::cos(planet.helioLon) * orbitRadiusPx);
    kitDrawImageF(dxPx + kInsetCentreXPx - kImageHalfPx, dyPx + kInsetCentreYPx - kImageHalfPx, planet.textureHandle,
                  true);
}

void drawInsetMap(SunRecord& sun, const BodyRecord& moon, const BodyRecord planets[7]) {
    kitSetImageFiltering(1);
    // The filled background covers whatever lies beneath, so it comes first. The frame must
    // precede the Moon, which reads the Earth's offset from `sun`.
    drawInsetGround(planets);
    drawInsetFrame(sun);
    drawInsetMoon(moon, sun.earthInsetX, sun.earthInsetY);
    for (int p = 0; p < 7; ++p) drawInsetPlanet(planets[p]);
    // Filtering is a setting of the kit, not of one image, so it is put back for whatever is drawn
    // next.
    kitSetImageFiltering(0);
}
