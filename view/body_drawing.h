// The Sun, the Moon and the planets in the sky: each body's model on the sky sphere at its
// azimuth and altitude, with its name beside it.
#pragma once
#include "ephemeris/body.h"

// Draws one body from its render copy.
void drawBody(const BodyRecord& body, bool showGround, bool showNames);
