// Body drawing.
#include "view/body_drawing.h"

#include <cmath>

#include "platform/kit.h"
#include "view/sky_sphere.h"
#include "view/star_drawing.h"
#include "view/sunlight.h"

namespace {
constexpr int kLabelLeftPx = 15;
constexpr int kLabelDownPx = 25;
}  // namespace

void drawBody(const BodyRecord& body, bool showGround, bool showNames) {
    if (!isSkyAltitude(body.place.altitudeDeg)) return;
    // Every body stands on the sky sphere: its size comes from its model, not its distance.
    const KitVec3 pointWorld = skyPoint(body.place.azimuthDeg, body.place.altitudeDeg);
    if (kitOutsideViewVolume(pointWorld)) return;
    const KitVec3 screenPx = kitWorldToScreen(pointWorld);
    if (showGround && body.place.altitudeDeg <= 0.0) return;
    if (showNames) {
        kitDrawText16(static_cast<int>(std::trunc(screenPx.x - kLabelLeftPx)),
                      static_cast<int>(std::trunc(screenPx.y + kLabelDownPx)), kitColour(255, 255, 255), body.name);
    }
    kitSetModelPosition(body.modelHandle, pointWorld);
    kitDrawModel(body.modelHandle);
}

void drawBodies(const SunRecord& sun, const BodyRecord& moon, const BodyRecord planets[7], bool showGround,
                bool showNames, const SkyGlow* glow, const double* planetMagnitudes) {
    const KitVec3 cameraLight = kitLightDirection();
    drawBody(sun.body, showGround, showNames);
    kitSetLightDirection(sunlightOnMoon(sun, moon));
    drawBody(moon, showGround, showNames);
    for (int i = 0; i < 7; ++i) {
        const BodyRecord& planet = planets[i];
        if (glow != nullptr && planetMagnitudes != nullptr &&
            starSight(*glow, planetMagnitudes[i], planet.place.altitudeDeg, planet.place.azimuthDeg).fraction <= 0.0)
            continue;
        kitSetLightDirection(sunlightOnPlanet(sun, planet));
        drawBody(planet, showGround, showNames);
    }
    kitSetLightDirection(cameraLight);
}
