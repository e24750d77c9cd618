// The stars: small filled spheres on the sky sphere, coloured by spectral class, sized by
// magnitude, with the names of the bright stars. Drawing a star records its world position
// and its screen state for the figures of the next frame.
#pragma once
#include <cstdint>
#include <vector>

#include "catalog/star_catalog.h"

struct StarColour {
    int red, green, blue;
};

// Colour of a star: the bright set below magnitude 8, the dim set at 8.
StarColour starColour(int32_t spectralClass, double magnitude);
// Sphere radius in world units by trunc(magnitude + 1): 0.6 for magnitude -2 and brighter,
// 0.05 for magnitude 8 (the faint end the loader caps to).
float starRadiusWorld(double magnitude);

void drawStar(StarRecord& star, bool horizonOn, bool namesOn);

// The horizontal place each star had when its world position was last worked out: the
// places change only after a clock step, so most frames find every star where it was and
// reuse its position instead of four sines and cosines per star.
struct StarDrawMemo {
    std::vector<HorizontalPlace> places;
};

// Every loaded star, in index order: the same drawing as drawStar for each.
void drawStars(StarRecord* stars, int32_t starCount, bool horizonOn, bool namesOn, StarDrawMemo& memo);
