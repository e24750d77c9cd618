// The solar-system inset map.
#include "view/inset_map.h"

#include <cmath>

#include "platform/kit.h"
#include "time/angles.h"

namespace {

constexpr int kEarthCircle = 45;
constexpr double kMoonFromEarth = 6.0;
constexpr float kImageHalf = 3.0f;  // a body image's top-left corner: 3 left and 3 up
constexpr int kSunImageX = 995;
constexpr int kSunImageY = 142;

void drawOrbitCircle(int radius) {
    kitDrawCircle(kInsetCentreX, kInsetCentreY, radius, kitColour(120, 120, 120), false, 1);
}

}  // namespace

void drawInsetFrame(SunRecord& sun) {
    kitDrawRect(kInsetLeft, kInsetTop, kInsetRight, kInsetBottom, kitColour(0, 0, 0), true);
    kitDrawRect(kInsetLeft, kInsetTop, kInsetRight, kInsetBottom, kitColour(0, 160, 200), false);
    kitDrawImage(kSunImageX, kSunImageY, sun.body.textureHandle, true);
    // The Earth stands opposite the Sun's geometric longitude.
    const double e = sun.geometricLonRad + kPi;
    sun.earthInsetX = static_cast<float>(std::sin(e) * kEarthCircle);
    sun.earthInsetY = static_cast<float>(std::cos(e) * kEarthCircle);
    drawOrbitCircle(kEarthCircle);
    kitDrawImageF(sun.earthInsetX + kInsetCentreX - kImageHalf, sun.earthInsetY + kInsetCentreY - kImageHalf,
                  sun.earthTextureHandle, true);
}

void drawInsetMoon(const BodyRecord& moon, float earthInsetX, float earthInsetY) {
    const float mx = static_cast<float>(std::sin(moon.eclLon) * kMoonFromEarth + earthInsetX);
    const float my = static_cast<float>(std::cos(moon.eclLon) * kMoonFromEarth + earthInsetY);
    kitDrawImageF(mx + kInsetCentreX - kImageHalf, my + kInsetCentreY - kImageHalf, moon.textureHandle, true);
}

void drawInsetPlanet(const BodyRecord& planet) {
    const double r = planet.insetRadius;
    const float dx = static_cast<float>(std::sin(planet.helioLon) * r);
    const float dy = static_cast<float>(std::cos(planet.helioLon) * r);
    drawOrbitCircle(static_cast<int>(std::trunc(planet.insetRadius)));
    kitDrawImageF(dx + kInsetCentreX - kImageHalf, dy + kInsetCentreY - kImageHalf, planet.textureHandle, true);
}

void drawInsetMap(SunRecord& sun, const BodyRecord& moon, const BodyRecord planets[7]) {
    kitSetImageFiltering(1);
    drawInsetFrame(sun);
    drawInsetMoon(moon, sun.earthInsetX, sun.earthInsetY);
    for (int p = 0; p < 7; ++p) drawInsetPlanet(planets[p]);
    kitSetImageFiltering(0);
}
