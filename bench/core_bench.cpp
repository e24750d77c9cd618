// Benchmarks of the astronomy core: the full star update of the catalogue on its eight
// workers, one body step, loading the catalogue, and what the observer sees: the places from
// the site with refraction, the day's events and the bodies' description.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "catalog/star_catalog.h"
#include "ephemeris/body.h"
#include "ephemeris/body_description.h"
#include "ephemeris/sky_events.h"
#include "ephemeris/topocentric.h"
#include "ephemeris/recompute_job.h"
#include "ephemeris/star_update.h"
#include "time/observer_clock.h"
#include "time/refraction.h"

namespace {

const char* const kCatalogue = ORBELUNE_DATA_DIR "/hipparcos.txt";

struct Sky {
    ObserverClock clock{};
    std::vector<StarRecord> stars = std::vector<StarRecord>(kStarCapacity);
    int32_t starCount = 0;
    SunRecord sun{};
    BodyRecord moon{}, planets[7]{};
    EarthPosition earth{};
    std::unique_ptr<StarUpdateCache> starCache = std::make_unique<StarUpdateCache>();
    RecomputeJob job{};
};

// The catalogue's sky at a fixed evening, linked to its job; null, with the benchmark
// marked as skipped, when the catalogue cannot be read.
std::unique_ptr<Sky> makeSky(benchmark::State& state) {
    auto sky = std::make_unique<Sky>();
    setSiteLine(sky->clock, "35.681,139.767\n");
    initFromDateTime(sky->clock, {2026, 12, 13, 21, 0, 0});
    if (loadStarCatalogueFrom(kCatalogue, sky->stars.data(), sky->starCount)) {
        state.SkipWithError("catalogue missing");
        return nullptr;
    }
    linkStarsToJob(sky->job, sky->clock, sky->stars.data(), sky->starCount, *sky->starCache);
    linkBodiesToJob(sky->job, sky->sun, sky->earth, sky->moon, sky->planets);
    return sky;
}

// One minute on: the sidereal time moves, T (0h of the date) stays.
void nextMinute(ObserverClock& clock) {
    clock.minute = (clock.minute + 1) % 60;
    clock.siderealRad = localSiderealTimeRad(clock, clock.tCenturies);
}

// One day on or back: T changes, so every star's place is moved again.
void otherDay(ObserverClock& clock) {
    clock.day = clock.day == 13 ? 14 : 13;
    updateJulianDate(clock);
    clock.siderealRad = localSiderealTimeRad(clock, clock.tCenturies);
}

// The full update as the main loop runs it after a clock step within the day: eight
// workers started and joined.
void starUpdate(benchmark::State& state) {
    auto sky = makeSky(state);
    if (!sky) return;
    runStarUpdate(sky->job);
    for (auto _ : state) {
        nextMinute(sky->clock);
        runStarUpdate(sky->job);
        benchmark::ClobberMemory();
    }
    state.counters["stars"] = sky->starCount;
}
BENCHMARK(starUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

// The full update after a step into another day: every place moved by proper motion and
// precession again.
void starUpdateNewDay(benchmark::State& state) {
    auto sky = makeSky(state);
    if (!sky) return;
    for (auto _ : state) {
        otherDay(sky->clock);
        runStarUpdate(sky->job);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(starUpdateNewDay)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same arithmetic on the calling thread alone: what the eight workers share out.
void starUpdateArithmetic(benchmark::State& state) {
    auto sky = makeSky(state);
    if (!sky) return;
    runStarUpdate(sky->job);
    for (auto _ : state) {
        nextMinute(sky->clock);
        for (int k = 0; k < kWorkerCount; ++k) starWorker(sky->job, k);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(starUpdateArithmetic)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same for a step into another day, on the calling thread alone.
void starUpdateNewDayArithmetic(benchmark::State& state) {
    auto sky = makeSky(state);
    if (!sky) return;
    runStarUpdate(sky->job);
    for (auto _ : state) {
        otherDay(sky->clock);
        for (int k = 0; k < kWorkerCount; ++k) starWorker(sky->job, k);
        sky->job.starCache->placeTCenturies = sky->clock.tCenturies;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(starUpdateNewDayArithmetic)->Unit(benchmark::kMillisecond)->UseRealTime();

// The straightforward update of every star, one by one: the reference form.
void starUpdateStraightforward(benchmark::State& state) {
    auto sky = makeSky(state);
    if (!sky) return;
    for (auto _ : state) {
        nextMinute(sky->clock);
        for (int32_t i = 0; i < sky->starCount; ++i) updateStar(sky->stars[static_cast<std::size_t>(i)], sky->clock);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(starUpdateStraightforward)->Unit(benchmark::kMillisecond)->UseRealTime();

void bodyStep(benchmark::State& state) {
    auto sky = makeSky(state);
    if (!sky) return;
    for (auto _ : state) {
        nextMinute(sky->clock);
        runBodyStep(sky->job);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bodyStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a body step adds for the window's places: the nine bodies seen from the site, with
// refraction.
void observedBodies(benchmark::State& state) {
    auto sky = makeSky(state);
    if (!sky) return;
    runBodyStep(sky->job);
    ObservedPlace places[kObservedBodyCount];
    for (auto _ : state) {
        nextMinute(sky->clock);
        observeBodies(places, sky->clock, sky->sun, sky->moon, sky->planets);
        benchmark::DoNotOptimize(places);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(observedBodies)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Refraction of every loaded star's altitude, on the calling thread: what the atmosphere
// would add to a star step if every star were lifted.
void starRefraction(benchmark::State& state) {
    auto sky = makeSky(state);
    if (!sky) return;
    runStarUpdate(sky->job);
    std::vector<double> apparent(static_cast<std::size_t>(sky->starCount));
    for (auto _ : state) {
        for (int32_t i = 0; i < sky->starCount; ++i) {
            const double h = sky->stars[static_cast<std::size_t>(i)].place.altitudeDeg;
            apparent[static_cast<std::size_t>(i)] = h + refractionDeg(h);
        }
        benchmark::DoNotOptimize(apparent.data());
        benchmark::ClobberMemory();
    }
    state.counters["stars"] = sky->starCount;
}
BENCHMARK(starRefraction)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Every rise, transit, set and twilight of one civil day for the nine bodies, from nothing:
// the hourly places of the day and the search. A day on each time, so nothing is reused.
void dayEvents(benchmark::State& state) {
    auto sky = makeSky(state);
    if (!sky) return;
    auto day = std::make_unique<SkyDay>();
    DayEvents events[kObservedBodyCount];
    for (auto _ : state) {
        otherDay(sky->clock);
        allBodyEventsOfDay(events, *day, sky->clock);
        benchmark::DoNotOptimize(events);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(dayEvents)->Unit(benchmark::kMillisecond)->UseRealTime();

// The description of the nine bodies from the records of a body step.
void describeNineBodies(benchmark::State& state) {
    auto sky = makeSky(state);
    if (!sky) return;
    runBodyStep(sky->job);
    BodyDescription described[kObservedBodyCount];
    for (auto _ : state) {
        describeBodies(described, sky->clock, sky->sun, sky->moon, sky->planets);
        benchmark::DoNotOptimize(described);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(describeNineBodies)->Unit(benchmark::kMicrosecond)->UseRealTime();

void catalogueLoad(benchmark::State& state) {
    std::vector<StarRecord> stars(kStarCapacity);
    int32_t count = 0;
    for (auto _ : state) {
        if (loadStarCatalogueFrom(kCatalogue, stars.data(), count)) state.SkipWithError("catalogue missing");
        attachStarNames(stars.data(), count);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(catalogueLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Ten repetitions with their mean, median and spread unless the command line says otherwise:
// flags given later override these defaults.
int main(int argc, char** argv) {
    std::vector<char*> args = {argv[0], const_cast<char*>("--benchmark_repetitions=10"),
                               const_cast<char*>("--benchmark_report_aggregates_only=true")};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
