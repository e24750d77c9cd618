// The block handed to every worker thread of a recomputation. Filled once at start-up;
// while workers run, the clock, the Sun and the Earth position are only read, and each
// star or body record is written by exactly one worker.
#pragma once
#include <cstdint>

#include "catalog/star_catalog.h"
#include "ephemeris/body.h"
#include "time/observer_clock.h"

constexpr int kWorkerCount = 8;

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
};
