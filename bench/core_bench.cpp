// Benchmarks of the astronomy core: the full star update of the catalogue on its eight
// workers, one body step, and loading the catalogue.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "catalog/star_catalog.h"
#include "ephemeris/body.h"
#include "ephemeris/recompute_job.h"
#include "ephemeris/star_update.h"
#include "time/observer_clock.h"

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
