// The Moon's age from the Sun's and the Moon's series, and the name of its phase.
#include "ephemeris/moon_age.h"

#include <cmath>

#include "ephemeris/series.h"
#include "time/angles.h"

namespace {

// The mean synodic month's rate of the Moon's elongation, degrees a day (29.530589 days).
constexpr double kSynodicDegPerDay = 360.0 / 29.530589;
// A phase's name is given within this elongation of its moment: half a day's motion.
constexpr double kNearPhaseDeg = 6.0;

double elongationAt(double tYears) {
    SunRecord sun{};
    BodyRecord moon{};
    sun.body.tYears = tYears;
    moon.tYears = tYears;
    sunSeries(sun);
    moonSeries(moon);
    return moonSunLongitudeDeg(moon, sun);
}

}  // namespace

double moonSunLongitudeDeg(const BodyRecord& moon, const SunRecord& sun) {
    double d = std::fmod(toDeg(moon.eclLon - sun.body.eclLon), 360.0);
    if (d < 0.0) d += 360.0;
    return d;
}

double moonAgeDays(double tYears) {
    // Back by the elongation at the mean rate, then correct by the elongation found there
    // (near the new moon, taken within half a turn of 0) until the step is below a second.
    double ageDays = elongationAt(tYears) / kSynodicDegPerDay;
    for (int i = 0; i < 6; ++i) {
        double d = elongationAt(tYears - ageDays / 365.25);
        if (d > 180.0) d -= 360.0;
        const double stepDays = d / kSynodicDegPerDay;
        ageDays += stepDays;
        if (std::fabs(stepDays) < 1e-5) break;
    }
    return ageDays;
}

const char* moonPhaseName(double elongationDeg) {
    const double d = elongationDeg;
    if (d < kNearPhaseDeg || d >= 360.0 - kNearPhaseDeg) return "新月";
    if (std::fabs(d - 90.0) < kNearPhaseDeg) return "上弦";
    if (std::fabs(d - 180.0) < kNearPhaseDeg) return "満月";
    if (std::fabs(d - 270.0) < kNearPhaseDeg) return "下弦";
    if (d < 90.0) return "三日月";
    if (d < 180.0) return "十三夜";
    if (d < 270.0) return "居待月";
    return "有明月";
}
