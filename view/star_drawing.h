// The stars: small filled spheres on the sky sphere, coloured by spectral class, sized by
// magnitude, with the names of the bright stars. Drawing a star records its world position
// and its screen state for the figures of the next frame.
#pragma once
#include <cstdint>
#include <vector>

#include "catalog/star_catalog.h"
#include "view/sky_glow.h"
#include "time/near_sin_cos.h"

struct StarColour {
    int red, green, blue;
};

// Colour of a star: the bright set below magnitude 8, the dim set at 8.
StarColour starColour(int32_t spectralClass, double magnitude);
// Sphere radius in world units by trunc(magnitude + 1): 0.6 for magnitude -2 and brighter,
// 0.05 for magnitude 8 (the faint end the loader caps to).
float starRadiusWorld(double magnitude);

void drawStar(StarRecord& star, bool horizonOn, bool namesOn);

// What the star drawing keeps of each star between frames: the horizontal place it had when
// its world position was last worked out, and the angles (altitude, minus the azimuth) whose
// sines and cosines the library last gave. The places change only after a clock step, so
// most frames find every star where it was and reuse its position; after a step a star has
// moved a little, and its new sines and cosines come from the kept ones by a small shift
// (time/near_sin_cos.h) instead of four library calls.
struct StarPointMemo {
    HorizontalPlace place;
    SinCosAnchor altitude, minusAzimuth;
};

struct StarDrawMemo {
    std::vector<StarPointMemo> stars;
};

// Every loaded star, in index order: the same drawing as drawStar for each, the positions of
// stars that moved a little agreeing with its own to rounding. With the sky's light (the
// ground view with the atmosphere), each star is drawn as the sky lets it show: its
// magnitude dimmed by the extinction beyond the zenith's, sized by that, and within a
// magnitude of the sky's limit there faded into the sky's colour; fainter, not drawn, nor its
// name. Without it (nullptr) every star is drawn as in a black sky.
void drawStars(StarRecord* stars, int32_t starCount, bool horizonOn, bool namesOn, StarDrawMemo& memo,
               const SkyGlow* glow = nullptr);

// How a star shows against the sky's light at its place: the magnitude it is drawn with and
// the fraction of its light shown (0: hidden).
struct StarSight {
    double magnitude;
    double fraction;
};
StarSight starSight(const SkyGlow& glow, double magnitude, double altitudeDeg, double azimuthDeg);
