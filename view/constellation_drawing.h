// The constellation figures: grey lines between the stars' points on the sky sphere and
// the names in blue beside each figure's anchor star. Runs before the stars in the frame,
// so it reads the positions and screen states the star drawing left in the frame before.
#pragma once
#include <cstdint>

#include "catalog/constellations.h"

// onLitSky: the sky's light is drawn behind them (daylight, twilight, moonlight); each name
// then has a dark shadow a pixel down and right, since the names' blue is the daylit sky's.
void drawConstellations(const StarRecord* stars, const ConstellationRecord* table, int32_t constellationCount,
                        bool showNames, bool showGround, int viewMode, bool onLitSky = false);
