/*
 * Formats the clock's fields and one speed label as white text at fixed window positions, leaving
 * the clock unchanged.
 */
#include "view/status_line.h"

#include "platform/kit.h"
#include "time/angles.h"

const char* const kSpeedLabels[11] = {
    "-6000倍速", "-1200倍速", " -600倍速", " -200倍速", "  -40倍速", "    1倍速",
    "   40倍速", "  200倍速", "  600倍速", " 1200倍速", " 6000倍速",
};

void drawStatusLine(const ObserverClock& clock, int32_t speedIndex) {
    const uint32_t white = kitColour(255, 255, 255);
    kitDrawTextF(0, 628, white, "%d年%2d月%2d日 %2d時%2d分", clock.year, clock.month, clock.day,
                 clock.hour, clock.minute);
    kitDrawTextF(340, 628, white, "経度%.1f°緯度%.1f°", clock.longitudeDeg, clock.latitudeDeg);
    kitDrawTextF(200, 628, white, "地方恒星時%.1f°", toDeg(clock.siderealRad));
    // speedIndex is used directly as the table index, so callers must keep it within 0 to 10; 5 is
    // real time.
    kitDrawTextF(1075, 600, white, "%s", kSpeedLabels[speedIndex]);
}
