// Filling the job block with the records its workers read and write.
#include "ephemeris/recompute_job.h"

// Keeps addresses, not copies, so the clock, stars and cache must outlive the job.
void linkStarsToJob(RecomputeJob& job, ObserverClock& clock, StarRecord* stars, int32_t starCount,
                    StarUpdateCache& cache) {
    job.clock = &clock;
    job.stars = std::span<StarRecord>(stars, static_cast<std::size_t>(starCount));
    job.starCache = &cache;
    // Without this, factors prepared for an earlier star set would pass as current.
    cache.preparedStarCount = 0;
}

// `planets` must point at seven contiguous records, also held by address.
void linkBodiesToJob(RecomputeJob& job, SunRecord& sun, EarthPosition& earth, BodyRecord& moon,
                     BodyRecord* planets) {
    job.sun = &sun;
    job.earth = &earth;
    job.moon = &moon;
    job.planets = std::span<BodyRecord>(planets, 7);
}
