// Filling the job block with the records its workers read and write.
#include "ephemeris/recompute_job.h"

void linkStarsToJob(RecomputeJob& job, ObserverClock& clock, StarRecord* stars, int32_t& starCount) {
    job.clock = &clock;
    for (int32_t i = 0; i < starCount; ++i) job.stars[i] = &stars[i];
    job.starCount = &starCount;
}

void linkBodiesToJob(RecomputeJob& job, SunRecord& sun, EarthPosition& earth, BodyRecord& moon,
                     BodyRecord* planets) {
    job.sun = &sun;
    job.earthX = &earth.x;
    job.earthY = &earth.y;
    job.earthZ = &earth.z;
    job.moon = &moon;
    job.mercury = &planets[kMercury];
    job.venus = &planets[kVenus];
    job.mars = &planets[kMars];
    job.jupiter = &planets[kJupiter];
    job.saturn = &planets[kSaturn];
    job.uranus = &planets[kUranus];
    job.neptune = &planets[kNeptune];
}
