// Which object a click on the sky means, where a chosen object stands, the ring that marks
// it and the camera turned towards it. The bodies are read from the render copies, whose
// places are those the window shows.
#pragma once
#include <cstdint>

#include "catalog/constellations.h"
#include "catalog/star_catalog.h"
#include "ephemeris/body.h"
#include "time/horizontal.h"
#include "view/camera.h"
#include "view/display_toggles.h"
#include "view/sky_object.h"

// How far from a drawn object a click still selects it, window pixels.
constexpr float kPickRadiusPx = 10.0f;

// The bodies as drawn: the Sun, the Moon and the planets in PlanetId order.
struct DrawnBodies {
    const SunRecord* sun;
    const BodyRecord* moon;
    const BodyRecord* planets;  // 7
};

// The object a click at (xPx, yPx) selects, under the camera the kit holds now: the nearest
// body drawn within kPickRadiusPx; else, of the stars drawn within it, the brightest (the
// nearer of two alike); else none. Only what the frame draws can be chosen: stars and bodies
// while their layers are shown, nothing below a shown horizon, nothing outside the view.
SkyObjectRef pickSkyObject(float xPx, float yPx, const StarRecord* stars, int32_t starCount,
                           const DrawnBodies& bodies, const DisplayToggles& toggles);

// The star whose catalogue number is `hip`, or -1.
int32_t starWithHip(const StarRecord* stars, int32_t starCount, int32_t hip);

// Where the object stands as the window shows it (a figure: its name's anchor star). False
// when it has no place (an unknown reference, a star never drawn).
bool skyObjectPlace(SkyObjectRef object, const StarRecord* stars, int32_t starCount,
                    const ConstellationRecord* constellations, int32_t constellationCount,
                    const DrawnBodies& bodies, HorizontalPlace& place);

// Turns the camera towards a place and sets it up. Ground view: the yaw faces its azimuth and
// the pitch is its altitude, so that it stands at the centre; below a shown horizon the pitch
// goes to the lowest the ground allows and only the yaw turns. Space view: the eye moves to
// the object's side of the sphere, so that the camera looks at it on its way to the centre.
void turnCameraTowards(CameraState& camera, const HorizontalPlace& place, bool showGround);

// The marker ring around a selected object, when it is drawn inside the view.
void drawSelectionRing(const HorizontalPlace& place, bool showGround);
