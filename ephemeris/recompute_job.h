// The block handed to every worker thread of a recomputation. Filled once at start-up;
// while workers run, the clock, the Sun and the Earth position are only read, and each
// star or body record is written by exactly one worker.
#pragma once
#include <cstdint>

#include "catalog/star_catalog.h"
#include "ephemeris/body.h"
#include "time/observer_clock.h"

constexpr int kWorkerCount = 8;

// What the star update keeps of each star between steps. The precession factors belong to
// the catalogue place and never change; the equatorial direction of the current place
// changes only with T, that is once per simulated day, while the sidereal time moves
// every minute.
struct StarPlaceCache {
    double raFactor;   // tan(dec0) sin(ra0): multiplies theta in the RA term
    double decFactor;  // cos(ra0): multiplies theta in the Dec term
    double sinRa0, cosRa0, sinDec0, cosDec0;  // of the catalogue place
    Vector3 direction;  // unit vector of the current place, for placeTCenturies
};

struct RecomputeJob {
    ObserverClock* clock;
    StarRecord* stars[kStarCapacity];  // entries 0..starCount-1 refer to the loaded stars
    int32_t* starCount;
    SunRecord* sun;
    double* earthX;  // start of the three coordinates of the EarthPosition
    double* earthY;
    double* earthZ;
    BodyRecord* moon;
    BodyRecord* mercury;
    BodyRecord* venus;
    BodyRecord* mars;
    BodyRecord* jupiter;
    BodyRecord* saturn;
    BodyRecord* uranus;
    BodyRecord* neptune;
    // Star update cache for the stars 0..preparedStarCount-1: factors filled on the main
    // thread before the first update; directions valid when the clock's T equals
    // placeTCenturies (NaN when none are).
    StarPlaceCache starCache[kStarCapacity];
    int32_t preparedStarCount;
    double placeTCenturies;
};

// Points the job at the clock and the loaded stars, which the star update reads and writes.
void linkStarsToJob(RecomputeJob& job, ObserverClock& clock, StarRecord* stars, int32_t& starCount);
// Points the job at the body records; `planets` holds the seven by PlanetId (Mercury first).
void linkBodiesToJob(RecomputeJob& job, SunRecord& sun, EarthPosition& earth, BodyRecord& moon,
                     BodyRecord* planets);
