// The Sun, the Moon and the planets in the sky: each body's model on the sky sphere at its
// azimuth and altitude, with its name beside it.
#pragma once
#include "ephemeris/body.h"
#include "view/sky_glow.h"

// Draws one body from its render copy.
void drawBody(const BodyRecord& body, bool showGround, bool showNames);
// The Sun, the Moon and the seven planets in that order: the Sun in the camera's light, the
// Moon and each planet lit from the Sun's true direction, so that the Moon shows its phase;
// the camera's light is given back for whatever is drawn next. With the sky's light and the
// planets' magnitudes (the ground view with the atmosphere), a planet is drawn only when
// the sky lets it show (view/star_drawing.h, starSight); the Sun and the Moon always are.
// On the lit sky the Moon and the planets take the sky's colour at their place over their
// own (the air's light in front of them), so that an unlit side is the sky's, not dark.
void drawBodies(const SunRecord& sun, const BodyRecord& moon, const BodyRecord planets[7], bool showGround,
                bool showNames, const SkyGlow* glow = nullptr, const double* planetMagnitudes = nullptr);
