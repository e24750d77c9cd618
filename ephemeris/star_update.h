// The star place update: the catalogue place moved by proper motion and by precession from
// J2000.0 to the clock's T, then turned into azimuth and altitude. Every update starts
// again from the catalogue place.
#pragma once
#include <cstdint>

#include "catalog/star_catalog.h"
#include "ephemeris/recompute_job.h"
#include "time/observer_clock.h"

// The straightforward update of one star.
void updateStar(StarRecord& star, const ObserverClock& clock);
// Adds the first-order IAU 1976 precession from J2000.0 to the star's tCenturies to raDeg
// and decDeg.
void precessStar(StarRecord& star);

// Works out the per-star precession factors of the loaded stars and forgets the kept
// places (main thread only).
void prepareStarCache(const RecomputeJob& job);
// Worker k of 8: updates its slice of job.stars and of their cache. Returns 0. The cache
// must be prepared.
int starWorker(const RecomputeJob& job, int k);
// Starts the eight star workers on the job and waits for them; prepares the factors first
// when the star count has changed since they were worked out.
void runStarUpdate(const RecomputeJob& job);
