// Schaefer's limiting magnitude, and the window's own from it.
#include "atmosphere/limiting_magnitude.h"

#include <algorithm>
#include <cmath>

#include "atmosphere/extinction.h"
#include "atmosphere/sky_brightness.h"

namespace {

// The window's limit against the eye's: half a magnitude fainter in daylight (a planet looked
// for where it stands), brighter at the end of civil twilight, and the whole catalogue in the
// darkest sky.
constexpr double kDaylightOffsetMag = 0.5;
constexpr double kDaylightLogNl = 9.0;
constexpr double kCivilOffsetMag = -0.3;
constexpr double kDarkestLimitMag = 9.0;

// The zenith's sky, log10 nanolamberts, at the end of civil twilight and in the moonless
// night, from the same sky model, and the window's limit at the first.
struct Knots {
    double civilLog, darkLog;
    double civilLimit;
};

double zenithLog(double sunAltitudeDeg) {
    return std::log10(skyBrightnessNl({sunAltitudeDeg, -90.0, 180.0}, 0.0, 90.0 - sunAltitudeDeg, 180.0));
}

const Knots& knots() {
    static const Knots k = [] {
        Knots out{zenithLog(-6.0), zenithLog(-90.0), 0.0};
        out.civilLimit = eyeLimitingMagnitude(std::pow(10.0, out.civilLog)) - kExtinctionPerAirmass + kCivilOffsetMag;
        return out;
    }();
    return k;
}

}  // namespace

double eyeLimitingMagnitude(double brightnessNl) {
    const double b = std::max(brightnessNl, 0.0);
    const bool rods = b < 1500.0;
    const double c1 = rods ? std::pow(10.0, -9.8) : std::pow(10.0, -8.35);
    const double c2 = rods ? std::pow(10.0, -1.9) : std::pow(10.0, -5.9);
    const double root = 1.0 + std::sqrt(c2 * b);
    return -16.57 - 2.5 * std::log10(c1 * root * root);
}

double windowLimitingMagnitude(double brightnessNl) {
    const Knots& k = knots();
    const double logB = std::log10(std::max(brightnessNl, 1e-3));
    if (logB < k.civilLog) {
        const double perDecade = (kDarkestLimitMag - k.civilLimit) / (k.civilLog - k.darkLog);
        return k.civilLimit + (k.civilLog - logB) * perDecade;
    }
    const double towardDay = std::clamp((logB - k.civilLog) / (kDaylightLogNl - k.civilLog), 0.0, 1.0);
    return eyeLimitingMagnitude(brightnessNl) - kExtinctionPerAirmass + kCivilOffsetMag +
           (kDaylightOffsetMag - kCivilOffsetMag) * towardDay;
}

double visibleFraction(double drawnMagnitude, double limitingMagnitude) {
    return std::clamp((limitingMagnitude - drawnMagnitude) / kFadeWidthMag, 0.0, 1.0);
}
