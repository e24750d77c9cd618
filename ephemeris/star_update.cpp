// The star place update: proper motion, first-order precession, azimuth and altitude.
#include "ephemeris/star_update.h"

#include <cmath>

#include "ephemeris/workers.h"

namespace {

// IAU 1976 precession angles from J2000.0, degrees, for T in Julian centuries.
struct PrecessionAngles {
    double zetaDeg, zDeg, thetaDeg;
};

PrecessionAngles precessionAngles(double t) {
    const double t2 = t * t, t3 = t2 * t;
    return {(2306.2181 * t + 0.30188 * t2 + 0.017998 * t3) / 3600.0,
            (2306.2181 * t + 1.09468 * t2 + 0.018203 * t3) / 3600.0,
            (2004.3109 * t - 0.42665 * t2 - 0.041833 * t3) / 3600.0};
}

// What one update shares for every star: computed once per worker, not once per star.
struct StepConstants {
    double tCenturies;
    PrecessionAngles angles;
    double sinLat, cosLat;
    double siderealRad;
};

StepConstants stepConstants(const ObserverClock& clock) {
    return {clock.tCenturies, precessionAngles(clock.tCenturies), std::sin(clock.latitudeRad),
            std::cos(clock.latitudeRad), clock.siderealRad};
}

// The same update as updateStar, arranged so that nothing per step is recomputed per star:
// the precession angles and the latitude's sine and cosine are taken from `k`, and the
// horizontal direction comes straight from the hour angle H = LST - RA:
//   (sin phi cos d cos H - cos phi sin d, -cos d sin H, cos phi cos d cos H + sin phi sin d).
void updateStarFast(StarRecord& star, const StepConstants& k) {
    const double t = k.tCenturies;
    star.tCenturies = t;
    const double ra0 = star.raCatalogDeg * kDegToRad;
    const double dec0 = star.decCatalogDeg * kDegToRad;
    const double raDeg = t * star.pmRa + star.raCatalogDeg +
                         (std::tan(dec0) * std::sin(ra0) * k.angles.thetaDeg + (k.angles.zDeg + k.angles.zetaDeg));
    const double decDeg = t * star.pmDec + star.decCatalogDeg + std::cos(ra0) * k.angles.thetaDeg;
    star.raDeg = raDeg;
    star.decDeg = decDeg;
    star.raRad = raDeg * kDegToRad;
    star.decRad = decDeg * kDegToRad;

    const double hourAngle = k.siderealRad - star.raRad;
    const double cd = std::cos(star.decRad), sd = std::sin(star.decRad);
    const double ch = std::cos(hourAngle), sh = std::sin(hourAngle);
    const Vector3 h = {k.sinLat * cd * ch - k.cosLat * sd, -cd * sh, k.cosLat * cd * ch + k.sinLat * sd};
    vectorToAzAlt(star.place, h);
}

}  // namespace

void precessStar(StarRecord& star) {
    const PrecessionAngles a = precessionAngles(star.tCenturies);
    const double ra0 = star.raCatalogDeg * kDegToRad;
    const double dec0 = star.decCatalogDeg * kDegToRad;
    star.raDeg += std::tan(dec0) * std::sin(ra0) * a.thetaDeg + (a.zDeg + a.zetaDeg);
    star.decDeg += std::cos(ra0) * a.thetaDeg;
}

void updateStar(StarRecord& star, const ObserverClock& clock) {
    star.tCenturies = clock.tCenturies;
    star.decDeg = star.tCenturies * star.pmDec + star.decCatalogDeg;
    star.raDeg = star.tCenturies * star.pmRa + star.raCatalogDeg;
    precessStar(star);
    star.raRad = star.raDeg * kDegToRad;
    star.decRad = star.decDeg * kDegToRad;
    raDecToHorizontal(star.place, clock.latitudeRad, star.raRad, star.decRad, clock.siderealRad);
}

int starWorker(const RecomputeJob& job, int k) {
    const int32_t count = *job.starCount;
    const int32_t n = count / kWorkerCount;
    const int32_t first = k * n;
    const int32_t last = k == kWorkerCount - 1 ? count : first + n;
    if (first >= last) return 0;
    const StepConstants constants = stepConstants(*job.clock);
    for (int32_t i = first; i < last; ++i) updateStarFast(*job.stars[i], constants);
    return 0;
}

void runStarUpdate(const RecomputeJob& job) {
    runOnWorkers([&job](int k) { starWorker(job, k); });
}
