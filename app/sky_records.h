// Every record the entry owns for the whole run: the master clock, the star slots, the
// constellation table, the nine bodies, the Earth's position, the star update's cache and
// the block handed to the workers. Allocated once at start-up and freed after the kit has shut down.
#pragma once
#include <cstdint>
#include <memory>

#include "catalog/constellations.h"
#include "catalog/star_catalog.h"
#include "ephemeris/body.h"
#include "ephemeris/recompute_job.h"
#include "time/observer_clock.h"

// No field has a unit of its own: the units of the records' fields are in the tables of
// their own headers (time/observer_clock.h, catalog/, ephemeris/body.h, ephemeris/recompute_job.h).
struct SkyRecords {
    ObserverClock clock;
    std::unique_ptr<StarRecord[]> stars;  // kStarCapacity slots
    int32_t starCount;
    std::unique_ptr<StarUpdateCache> starCache;  // the star update's cache of the loaded stars
    std::unique_ptr<ConstellationRecord[]> constellations;  // kConstellationCapacity slots
    int32_t constellationCount;
    SunRecord sun;
    BodyRecord moon;
    BodyRecord planets[7];  // Mercury to Neptune, in PlanetId order
    EarthPosition earth;
    RecomputeJob job;  // views of the records above, set at start-up
    int planetModel;  // the planets' shared model source, itself never drawn
    int planetImage;  // the planets' shared inset image
};
