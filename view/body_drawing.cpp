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

// The sky's own light lies between the eye and a body beyond the air, so that by day the
// Moon's unlit side shows the sky's blue, not a dark disc: the sky's colour at the body's
// place is added over its lit colour. Black on a black sky, and without the atmosphere.
void setAirlight(const BodyRecord& body, const SkyGlow* glow) {
    uint32_t colour = kitColour(0, 0, 0);
    if (glow != nullptr && glow->lit) {
        int rgb[3];
        glowColour(*glow, body.place.altitudeDeg, body.place.azimuthDeg, rgb);
        colour = kitColour(rgb[0], rgb[1], rgb[2]);
    }
    kitSetModelAirlight(body.modelHandle, colour);
}
}  // namespace

void drawBody(const BodyRecord& body, bool showGround, bool showNames) {
    if (!isSkyAltitude(body.place.altitudeDeg)) return;
    // Every body stands on the sky sphere: its size comes from its model, not its distance.
    const KitVec3 pointWorld = skyPoint(body.place.azimuthDeg, body.place.altitudeDeg);
    if (kitOutsideViewVolume(pointWorld)) return;
    const KitVec3 screenPx = kitWorldToScreen(pointWorld);
    // With the ground shown, a body at altitude 0 or lower gets neither name nor model; with it
    // hidden, the body is still drawn below the horizon.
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
    setAirlight(moon, glow);
    drawBody(moon, showGround, showNames);
    for (int i = 0; i < 7; ++i) {
        const BodyRecord& planet = planets[i];
        if (glow != nullptr && planetMagnitudes != nullptr &&
            starSight(*glow, planetMagnitudes[i], planet.place.altitudeDeg, planet.place.azimuthDeg).fraction <= 0.0)
            continue;
        kitSetLightDirection(sunlightOnPlanet(sun, planet));
        setAirlight(planet, glow);
        drawBody(planet, showGround, showNames);
    }
    kitSetLightDirection(cameraLight);
}
