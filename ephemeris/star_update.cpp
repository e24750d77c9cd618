// The star place update: proper motion, first-order precession, azimuth and altitude.
#include "ephemeris/star_update.h"

#include <cmath>
#include <limits>

#include "ephemeris/workers.h"
#include "time/near_sin_cos.h"
#include "time/refraction.h"

namespace {

// IAU 1976 precession angles from J2000.0, degrees, for T in Julian centuries.
struct PrecessionAngles {
    double zetaDeg, zDeg, thetaDeg;
};

PrecessionAngles precessionAngles(double tCenturies) {
    const double t = tCenturies, t2 = t * t, t3 = t2 * t;
    return {(2306.2181 * t + 0.30188 * t2 + 0.017998 * t3) / 3600.0,
            (2306.2181 * t + 1.09468 * t2 + 0.018203 * t3) / 3600.0,
            (2004.3109 * t - 0.42665 * t2 - 0.041833 * t3) / 3600.0};
}

// Moves one star to the step's T: proper motion and precession from the catalogue place,
// exactly as updateStar does, and keeps the direction for the later steps of the day.
void movePlace(StarRecord& star, StarPlaceCache& cache, double tCenturies, const PrecessionAngles& angles) {
    star.tCenturies = tCenturies;
    star.decDeg = tCenturies * star.pmDec + star.decCatalogDeg;
    star.raDeg = tCenturies * star.pmRa + star.raCatalogDeg;
    star.raDeg += cache.raFactor * angles.thetaDeg + (angles.zDeg + angles.zetaDeg);
    star.decDeg += cache.decFactor * angles.thetaDeg;
    star.raRad = star.raDeg * kDegToRad;
    star.decRad = star.decDeg * kDegToRad;
    // Proper motion and precession move a star by well under a degree in the clock's
    // range (more only near the poles), so the new direction comes from the catalogue
    // one by a small turn.
    double sr, cr, sd, cd;
    shiftedSinCos(star.raRad, star.raCatalogDeg * kDegToRad, cache.sinRa0, cache.cosRa0, sr, cr);
    shiftedSinCos(star.decRad, star.decCatalogDeg * kDegToRad, cache.sinDec0, cache.cosDec0, sd, cd);
    cache.direction = {cd * cr, cd * sr, sd};
}

void turnToHorizon(StarRecord& star, const Vector3& v, const Matrix3x3& m) { vectorToAzAlt(star.place, rotate(m, v)); }

// The same, lifted to the apparent altitude.
void turnToApparentHorizon(StarRecord& star, const Vector3& v, const Matrix3x3& m) {
    vectorToAzAlt(star.place, rotate(m, v));
    star.place.altitudeDeg += refractionDeg(star.place.altitudeDeg);
}

}  // namespace

void precessStar(StarRecord& star) {
    const PrecessionAngles a = precessionAngles(star.tCenturies);
    const double ra0Rad = star.raCatalogDeg * kDegToRad;
    const double dec0Rad = star.decCatalogDeg * kDegToRad;
    star.raDeg += std::tan(dec0Rad) * std::sin(ra0Rad) * a.thetaDeg + (a.zDeg + a.zetaDeg);
    star.decDeg += std::cos(ra0Rad) * a.thetaDeg;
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

// The workers give the same numbers as updateStar, with nothing recomputed per star that
// belongs to the step (precession angles, the rotation) or to the star alone (its
// precession factors), and the current place itself kept while T stays the same; with the
// job's refraction on, each altitude is then lifted to the apparent one.
int starWorker(const RecomputeJob& job, int k) {
    const int32_t count = static_cast<int32_t>(job.stars.size());
    const int32_t n = count / kWorkerCount;
    const int32_t first = k * n;
    const int32_t last = k == kWorkerCount - 1 ? count : first + n;
    if (first >= last) return 0;
    const ObserverClock& clock = *job.clock;
    const Matrix3x3 m = horizontalRotation(clock.siderealRad, clock.latitudeRad);
    // The cache is shared, but each worker touches only its own slice of it.
    StarPlaceCache* cache = job.starCache->stars;
    if (clock.tCenturies != job.starCache->placeTCenturies) {
        const PrecessionAngles angles = precessionAngles(clock.tCenturies);
        for (int32_t i = first; i < last; ++i) movePlace(job.stars[i], cache[i], clock.tCenturies, angles);
    }
    if (job.refraction) {
        for (int32_t i = first; i < last; ++i) turnToApparentHorizon(job.stars[i], cache[i].direction, m);
    } else {
        for (int32_t i = first; i < last; ++i) turnToHorizon(job.stars[i], cache[i].direction, m);
    }
    return 0;
}

void prepareStarCache(const RecomputeJob& job) {
    const int32_t count = static_cast<int32_t>(job.stars.size());
    for (int32_t i = 0; i < count; ++i) {
        const StarRecord& star = job.stars[i];
        const double ra0Rad = star.raCatalogDeg * kDegToRad;
        const double dec0Rad = star.decCatalogDeg * kDegToRad;
        StarPlaceCache& cache = job.starCache->stars[i];
        cache.raFactor = std::tan(dec0Rad) * std::sin(ra0Rad);
        cache.decFactor = std::cos(ra0Rad);
        cache.sinRa0 = std::sin(ra0Rad);
        cache.cosRa0 = std::cos(ra0Rad);
        cache.sinDec0 = std::sin(dec0Rad);
        cache.cosDec0 = std::cos(dec0Rad);
    }
    job.starCache->preparedStarCount = count;
    job.starCache->placeTCenturies = std::numeric_limits<double>::quiet_NaN();
}

void runStarUpdate(const RecomputeJob& job) {
    const int32_t count = static_cast<int32_t>(job.stars.size());
    if (job.starCache->preparedStarCount != count || count == 0) prepareStarCache(job);
    runOnWorkers([&job](int k) { starWorker(job, k); });
    job.starCache->placeTCenturies = job.clock->tCenturies;
}
