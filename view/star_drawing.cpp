// Star drawing.
#include "view/star_drawing.h"

#include <cmath>

#include "atmosphere/extinction.h"
#include "atmosphere/limiting_magnitude.h"
#include "platform/kit.h"
#include "view/sky_sphere.h"

namespace {

// By spectral class O, B, A, F, G, K, M.
const StarColour kBrightColours[7] = {{0, 160, 200},   {40, 130, 250}, {245, 245, 245}, {255, 255, 170},
                                      {255, 255, 0},   {255, 150, 0},  {230, 85, 40}};
const StarColour kDimColours[7] = {{0, 80, 100},  {20, 70, 140}, {125, 125, 125}, {125, 125, 70},
                                   {125, 125, 0}, {125, 70, 0},  {110, 40, 20}};

// By trunc(magnitude + 1): magnitude below 0, 0 to 1, ..., 7 to 8.
const float kRadiiWorld[9] = {0.6f, 0.5f, 0.4f, 0.3f, 0.25f, 0.2f, 0.15f, 0.1f, 0.05f};

constexpr int kStarSubdivisions = 8;
constexpr int kLabelLeftPx = 30;
constexpr int kLabelDownPx = 14;

}  // namespace

StarColour starColour(int32_t spectralClass, double magnitude) {
    const int k = spectralClass < 0 ? 0 : spectralClass > 6 ? 6 : spectralClass;
    return magnitude < 8.0 ? kBrightColours[k] : kDimColours[k];
}

float starRadiusWorld(double magnitude) {
    // Beyond the table's ends: the brightest radius for magnitude -2 and brighter, the
    // faintest for magnitude 8; NaN gets the faintest too.
    if (!(magnitude > -2.0)) return magnitude <= -2.0 ? kRadiiWorld[0] : kRadiiWorld[8];
    const double index = std::trunc(magnitude + 1.0);
    if (index >= 8.0) return kRadiiWorld[8];
    return kRadiiWorld[static_cast<int>(index)];
}

namespace {

bool isDrawable(const StarRecord& star) {
    return star.spectralClass >= 0 && star.spectralClass <= 6 && isSkyAltitude(star.place.altitudeDeg);
}

void writePosition(StarRecord& star, const KitVec3& pointWorld) {
    star.position[0] = pointWorld.x;
    star.position[1] = pointWorld.y;
    star.position[2] = pointWorld.z;
}

// The extinction beyond the zenith's, every quarter degree of apparent altitude from 0 to 90:
// the formula's power and sine cost more than the rest of a star's drawing.
struct ExtinctionTable {
    double mag[361];
};

const ExtinctionTable& extinctionTable() {
    static const ExtinctionTable table = [] {
        ExtinctionTable t{};
        for (int i = 0; i <= 360; ++i) t.mag[i] = extinctionBeyondZenithMag(i * 0.25);
        return t;
    }();
    return table;
}

double extinctionAt(double altitudeDeg) {
    const double at = (altitudeDeg <= 0.0 ? 0.0 : altitudeDeg >= 90.0 ? 90.0 : altitudeDeg) * 4.0;
    const int i = static_cast<int>(at) < 360 ? static_cast<int>(at) : 359;
    const double w = at - i;
    const ExtinctionTable& t = extinctionTable();
    return t.mag[i] * (1.0 - w) + t.mag[i + 1] * w;
}

// The drawing of a star whose world position is pointWorld.
void drawStarAt(StarRecord& star, const KitVec3& pointWorld, bool horizonOn, bool namesOn, const SkyGlow* glow) {
    // A star below a shown horizon is not drawn; inside the view its screen state becomes
    // false, outside it keeps its value. So once that state is false, the view-volume test
    // decides nothing, and half the sky is spared it in every frame.
    const bool belowHorizon = horizonOn && star.place.altitudeDeg <= 0.0;
    if (belowHorizon && !star.onScreen) return;
    if (kitOutsideViewVolume(pointWorld)) return;
    star.onScreen = !belowHorizon;
    if (belowHorizon) return;
    double magnitude = star.magnitude;
    double fraction = 1.0;
    if (glow != nullptr) {
        const StarSight sight = starSight(*glow, star.magnitude, star.place.altitudeDeg, star.place.azimuthDeg);
        if (sight.fraction <= 0.0) return;
        magnitude = sight.magnitude;
        fraction = sight.fraction;
    }
    // Most stars have no name: their label is empty and draws nothing, and their screen
    // point is not needed.
    if (namesOn && star.name[0] != u'\0') {
        const KitVec3 screenPx = kitWorldToScreen(pointWorld);
        kitDrawText16(static_cast<int>(std::trunc(screenPx.x - kLabelLeftPx)),
                      static_cast<int>(std::trunc(screenPx.y + kLabelDownPx)), kitColour(255, 255, 255), star.name);
    }
    const StarColour c = starColour(star.spectralClass, magnitude);
    uint32_t colour = kitColour(c.red, c.green, c.blue);
    if (glow != nullptr && fraction < 1.0) {
        int sky[3];
        glowColour(*glow, star.place.altitudeDeg, star.place.azimuthDeg, sky);
        const auto mix = [fraction](int skyLevel, int starLevel) {
            return static_cast<int>(std::lround(skyLevel + (starLevel - skyLevel) * fraction));
        };
        colour = kitColour(mix(sky[0], c.red), mix(sky[1], c.green), mix(sky[2], c.blue));
    }
    kitDrawSphere(pointWorld, starRadiusWorld(magnitude), kStarSubdivisions, colour, colour, true);
}

}  // namespace

void drawStar(StarRecord& star, bool horizonOn, bool namesOn) {
    if (!isDrawable(star)) return;
    const KitVec3 pointWorld = skyPoint(star.place.azimuthDeg, star.place.altitudeDeg);
    writePosition(star, pointWorld);
    drawStarAt(star, pointWorld, horizonOn, namesOn, nullptr);
}

StarSight starSight(const SkyGlow& glow, double magnitude, double altitudeDeg, double azimuthDeg) {
    const double drawn = magnitude + extinctionAt(altitudeDeg);
    return {drawn, visibleFraction(drawn, glowLimitMag(glow, altitudeDeg, azimuthDeg))};
}

void drawStars(StarRecord* stars, int32_t starCount, bool horizonOn, bool namesOn, StarDrawMemo& memo,
               const SkyGlow* glow) {
    if (memo.stars.size() < static_cast<std::size_t>(starCount)) {
        const double nan = std::nan("");
        const SinCosAnchor none{nan, nan, nan};
        memo.stars.resize(static_cast<std::size_t>(starCount), StarPointMemo{{nan, nan}, none, none});
    }
    for (int32_t i = 0; i < starCount; ++i) {
        StarRecord& star = stars[i];
        if (!isDrawable(star)) continue;
        StarPointMemo& seen = memo.stars[static_cast<std::size_t>(i)];
        if (seen.place.azimuthDeg != star.place.azimuthDeg || seen.place.altitudeDeg != star.place.altitudeDeg) {
            double sinAltitude, cosAltitude, sinMinusAzimuth, cosMinusAzimuth;
            sinCosNear(star.place.altitudeDeg * kDegToRad, seen.altitude, sinAltitude, cosAltitude);
            sinCosNear(-star.place.azimuthDeg * kDegToRad, seen.minusAzimuth, sinMinusAzimuth, cosMinusAzimuth);
            writePosition(star, skyPointOf(sinAltitude, cosAltitude, sinMinusAzimuth, cosMinusAzimuth));
            seen.place = star.place;
        }
        drawStarAt(star, {star.position[0], star.position[1], star.position[2]}, horizonOn, namesOn, glow);
    }
}
