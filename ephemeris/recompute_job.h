// The block handed to every worker thread of a recomputation: typed views of the records
// the workers read and write, set once at start-up and never changed after. While workers
// run, the clock, the Sun, the Earth position and the refraction switch are only read, and each star, cache entry
// or body record is written by exactly one worker.
#pragma once
#include <cstdint>
#include <span>

#include "catalog/star_catalog.h"
#include "ephemeris/body.h"
#include "time/observer_clock.h"

constexpr int kWorkerCount = 8;

// What the star update keeps of one star between steps. The precession factors belong to
// the catalogue place and never change; the equatorial direction of the current place
// changes only with T, that is once per simulated day, while the sidereal time moves
// every minute. No field has a unit: factors, sines and cosines, and a unit vector in the
// equatorial frame of the date.
struct StarPlaceCache {
    double raFactor;   // tan(dec0) sin(ra0): multiplies theta in the RA term
    double decFactor;  // cos(ra0): multiplies theta in the Dec term
    double sinRa0, cosRa0, sinDec0, cosDec0;  // of the catalogue place
    Vector3 direction;  // unit vector of the current place, for placeTCenturies
};

// The star update's cache of the loaded stars, owned beside them: factors for the stars
// 0..preparedStarCount-1, filled on the main thread before the first update; directions
// valid when the clock's T equals placeTCenturies (NaN when none are). Each star worker
// writes the entries of its own slice. Fields: stars, one entry per loaded star;
// preparedStarCount, how many entries hold factors; placeTCenturies, Julian centuries from
// J2000.0 of the kept directions.
struct StarUpdateCache {
    StarPlaceCache stars[kStarCapacity];
    int32_t preparedStarCount;
    double placeTCenturies;
};

struct RecomputeJob {
    ObserverClock* clock;               // read by every worker
    std::span<StarRecord> stars;        // the loaded stars; each star worker writes a slice
    StarUpdateCache* starCache;         // beside the stars, sliced the same way
    SunRecord* sun;                     // written on the main thread before the body workers
    EarthPosition* earth;               // likewise
    BodyRecord* moon;                   // written by its body worker
    std::span<BodyRecord> planets;      // the seven by PlanetId, Mercury first; one worker each
    // Whether the star workers lift each star by refraction (time/refraction.h) to its
    // apparent altitude, as the window shows it with the atmosphere; written on the main
    // thread before the workers start, read by them.
    bool refraction = false;
};

// Points the job at the clock, the loaded stars and their cache; the cache is forgotten,
// so the first update prepares it for these stars.
void linkStarsToJob(RecomputeJob& job, ObserverClock& clock, StarRecord* stars, int32_t starCount,
                    StarUpdateCache& cache);
// Points the job at the body records; `planets` holds the seven by PlanetId (Mercury first).
void linkBodiesToJob(RecomputeJob& job, SunRecord& sun, EarthPosition& earth, BodyRecord& moon,
                     BodyRecord* planets);
