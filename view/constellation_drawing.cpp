// Constellation drawing.
#include "view/constellation_drawing.h"

#include <cmath>

#include "platform/kit.h"
#include "view/view_mode.h"

namespace {

// The name starts left of and below the anchor star: a star at (400.6, 300.2) puts it at (370,
// 324) after truncation.
constexpr int kNameLeftPx = 30;
constexpr int kNameDownPx = 24;

KitVec3 positionOf(const StarRecord& star) { return {star.position[0], star.position[1], star.position[2]}; }

// A star that can never be drawn (no class the drawing knows) never gets a place on the
// sky sphere, and neither does one whose place was never found: a line to it would run to
// the world origin.
bool hasSkyPlace(const StarRecord& star) {
    return star.spectralClass >= 0 && star.spectralClass <= 6 &&
           (star.position[0] != 0.0f || star.position[1] != 0.0f || star.position[2] != 0.0f);
}

}  // namespace

// The figures' startStars and endStars are indices into stars, so the table must have been
// resolved against this same array.
void drawConstellations(const StarRecord* stars, const ConstellationRecord* table, int32_t constellationCount,
                        bool showNames, bool showGround, int viewMode, bool onLitSky) {
    const uint32_t lineColour = kitColour(80, 80, 80);
    const uint32_t nameColour = kitColour(40, 130, 250);
    const uint32_t shadowColour = kitColour(8, 16, 40);
    // In the space view with the ground shown, a line needs both its stars on screen; otherwise
    // one is enough, so a figure can run off the window's edge.
    const bool bothEndsNeeded = showGround && viewMode == kSpaceView;
    for (int32_t k = 0; k < constellationCount; ++k) {
        const ConstellationRecord& figure = table[k];
        if (!figure.complete) continue;
        const std::size_t lines = figure.startHips.size();
        // Entry i of the three lists describes one line, and the shortest list sets the end, so no
        // index runs past any of them.
        for (std::size_t i = 0; i < lines && i < figure.startStars.size() && i < figure.endStars.size(); ++i) {
            const StarRecord& a = stars[figure.startStars[i]];
            const StarRecord& b = stars[figure.endStars[i]];
            // The name goes with a line that starts at the anchor star, and its point is projected
            // only when inside the view volume. Both ends must be on screen, even where the line
            // itself needs only one.
            if (showNames && figure.startHips[i] == figure.anchorHip && !kitOutsideViewVolume(positionOf(a))) {
                const KitVec3 screenPx = kitWorldToScreen(positionOf(a));
                if (a.onScreen && b.onScreen) {
                    const int x = static_cast<int>(std::trunc(screenPx.x - kNameLeftPx));
                    const int y = static_cast<int>(std::trunc(screenPx.y + kNameDownPx));
                    // The shadow goes first so that the blue text lies over it.
                    if (onLitSky) kitDrawText16(x + 1, y + 1, shadowColour, figure.name);
                    kitDrawText16(x, y, nameColour, figure.name);
                }
            }
            const bool drawn = bothEndsNeeded ? (a.onScreen && b.onScreen) : (a.onScreen || b.onScreen);
            if (drawn && hasSkyPlace(a) && hasSkyPlace(b)) kitDrawLine3D(positionOf(a), positionOf(b), lineColour);
        }
    }
}
