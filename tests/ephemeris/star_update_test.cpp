/*
 * Checks how catalogue stars are carried to the clock's instant, and that sharing the work among
 * eight workers keeps the results. updateStar does one star from its catalogue fields and serves
 * as the reference, starWorker does one slice of the job's stars after prepareStarCache, and
 * runStarUpdate does the whole step. The job works on a Sky, which owns the clock, the stars and
 * the cache that lives on from step to step.
 */
#include "ephemeris/star_update.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Sky {
    ObserverClock clock{};
    // The vector has its full size from the start, so data() stays valid when another count is
    // linked.
    std::vector<StarRecord> stars = std::vector<StarRecord>(kStarCapacity);
    int32_t starCount = 0;
    std::unique_ptr<StarUpdateCache> cache = std::make_unique<StarUpdateCache>();
    RecomputeJob job{};
    // Points the job at the first `count` stars, as start-up does once they are loaded.
    void link(int32_t count) {
        starCount = count;
        linkStarsToJob(job, clock, stars.data(), starCount, *cache);
    }
};

std::unique_ptr<Sky> skyWith(int32_t count, int year = 2026, int month = 12, int day = 13, int hour = 21, int minute = 0) {
    auto sky = std::make_unique<Sky>();
    setSiteLine(sky->clock, "35.681,139.767\n");
    initFromDateTime(sky->clock, {year, month, day, hour, minute, 0});
    sky->link(count);
    return sky;
}

// All four values are in degrees, the motions per century: pmRa 1.0 at T = 0.25 adds 0.25 to right
// ascension, with no division by the cosine of the declination.
StarRecord catalogueStar(double raDeg, double decDeg, double pmRa = 0.0, double pmDec = 0.0) {
    StarRecord star{};
    star.raCatalogDeg = raDeg;
    star.decCatalogDeg = decDeg;
    star.pmRa = pmRa;
    star.pmDec = pmDec;
    return star;
}

TEST(StarUpdate, FirstOrderPrecessionFromJ2000) {
    ObserverClock clock{};
    clock.tCenturies = 0.2;
    StarRecord atOrigin = catalogueStar(0.0, 0.0);
    updateStar(atOrigin, clock);
    // Here sin(RA) is 0 and cos(RA) is 1, so the steps are 0.2 * 1.28131 and 0.2 * 0.5567285. At
    // RA 90, declination 45 the second rate goes to right ascension instead: 0.2 * (1.28131 +
    // 0.5567285) = 0.36761.
    EXPECT_NEAR(atOrigin.raDeg, 0.2562620, 1e-7);
    EXPECT_NEAR(atOrigin.decDeg, 0.1113457, 1e-7);
    StarRecord at90 = catalogueStar(90.0, 45.0);
    updateStar(at90, clock);
    EXPECT_NEAR(at90.raDeg, 90.3676078, 1e-7);
    EXPECT_NEAR(at90.decDeg, 45.0, 1e-12);
    EXPECT_DOUBLE_EQ(at90.raRad, at90.raDeg * kPi / 180.0);
    EXPECT_EQ(at90.tCenturies, 0.2);
    // At T = 0 nothing has moved; proper motion scales with T.
    clock.tCenturies = 0.0;
    StarRecord still = catalogueStar(123.4, -56.7, 1.0, 2.0);
    updateStar(still, clock);
    EXPECT_EQ(still.raDeg, 123.4);
    EXPECT_EQ(still.decDeg, -56.7);
    clock.tCenturies = 0.25;
    updateStar(still, clock);
    updateStar(still, clock);  // every update starts again from the catalogue place
    StarRecord fixed = catalogueStar(123.4, -56.7);
    updateStar(fixed, clock);
    EXPECT_NEAR(still.raDeg - fixed.raDeg, 0.25, 1e-12);
    EXPECT_NEAR(still.decDeg - fixed.decDeg, 0.5, 1e-12);
}

TEST(StarWorkers, SlicesCoverEveryStarOnce) {
    for (const int32_t count : {0, 7, 8, 9, 20000, 19999}) {
        auto sky = skyWith(count);
        prepareStarCache(sky->job);
        // Worker 7 also takes the remainder: with 7 stars n is 0 and it does them all, with 19999
        // n is 2499 and it does 2506.
        const int32_t n = count / 8;
        for (int k = 0; k < 8; ++k) {
            // The clock's T in 2026 is positive, so -1 marks a star not written in this round; the
            // reset clears what the worker before has left.
            for (auto& s : sky->stars) s.tCenturies = -1.0;
            EXPECT_EQ(starWorker(sky->job, k), 0);
            const int32_t first = k * n;
            const int32_t last = k == 7 ? count : first + n;
            for (int32_t i = 0; i < kStarCapacity; ++i) {
                const bool mine = i >= first && i < last;
                EXPECT_EQ(sky->stars[static_cast<std::size_t>(i)].tCenturies != -1.0, mine)
                    << "count " << count << " worker " << k << " star " << i;
                if (sky->stars[static_cast<std::size_t>(i)].tCenturies != -1.0 && !mine) break;
            }
        }
    }
}

// The eight workers, with everything they keep between steps, give exactly the records of
// the straightforward update of each star on one thread: within a day, across days, after
// a jump back, with the shipped catalogue.
TEST(StarWorkers, GiveTheSameRecordsAsTheStraightforwardUpdate) {
    auto sky = skyWith(0);
    ASSERT_FALSE(loadStarCatalogueFrom(ORBELUNE_DATA_DIR "/hipparcos.txt", sky->stars.data(), sky->starCount));
    // The sky was linked with no stars, so the job has to be given the loaded count.
    sky->link(sky->starCount);
    std::vector<StarRecord> reference(sky->stars.begin(), sky->stars.begin() + sky->starCount);
    const CivilDateTime steps[] = {{2026, 12, 13, 21, 0, 0}, {2026, 12, 13, 21, 1, 0}, {2026, 12, 13, 23, 59, 0},
                                   {2026, 12, 14, 0, 0, 0},  {2015, 1, 1, 0, 0, 0},    {2034, 12, 31, 23, 59, 0},
                                   {2034, 12, 31, 23, 58, 0}};
    for (const CivilDateTime& when : steps) {
        initFromDateTime(sky->clock, when);
        runStarUpdate(sky->job);
        double worst = 0.0;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            updateStar(reference[i], sky->clock);
            const StarRecord& a = sky->stars[i];
            const StarRecord& b = reference[i];
            EXPECT_EQ(a.raDeg, b.raDeg);
            EXPECT_EQ(a.decDeg, b.decDeg);
            EXPECT_EQ(a.raRad, b.raRad);
            EXPECT_EQ(a.decRad, b.decRad);
            EXPECT_EQ(a.tCenturies, b.tCenturies);
            worst = std::max({worst, std::fabs(a.place.azimuthDeg - b.place.azimuthDeg),
                              std::fabs(a.place.altitudeDeg - b.place.altitudeDeg)});
        }
        // Right ascension and declination must match bit for bit, but azimuth and altitude may
        // differ by 1e-9 degrees; keeping the largest gap gives one report per step.
        EXPECT_LE(worst, 1e-9) << when.year << "-" << when.month << "-" << when.day << " " << when.hour << ":"
                               << when.minute;
    }
}

}  // namespace
