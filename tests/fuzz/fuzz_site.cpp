// libFuzzer target for the site file, read as a file: any bytes give the site or the fault
// flag (always the flag past the file's limit), the texts stay terminated within their 16
// units, a site that is read lies on the Earth (latitude within -90 to 90, longitude within
// -180 to 360), and the clock derived from them can step.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_file.h"
#include "time/observer_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ObserverClock clock{};
    const bool faulty = readSiteFileFrom(clock, fuzzInputAsFile(data, size).c_str());
    if (size > kSiteFileMaxBytes && !faulty) std::abort();
    if (faulty) clock = ObserverClock{};
    bool terminated = false;
    for (int i = 0; i < 16; ++i) terminated |= clock.latitudeText[i] == 0;
    if (!terminated) std::abort();
    terminated = false;
    for (int i = 0; i < 16; ++i) terminated |= clock.longitudeText[i] == 0;
    if (!terminated) std::abort();
    initFromDateTime(clock, {2034, 12, 31, 23, 59, 30});
    // A site that was read is a place on the Earth; one that was not stays the default 0, 0.
    if (!std::isfinite(clock.latitudeDeg) || !std::isfinite(clock.longitudeDeg)) std::abort();
    if (clock.latitudeDeg < -90.0 || clock.latitudeDeg > 90.0) std::abort();
    if (clock.longitudeDeg < -180.0 || clock.longitudeDeg > 360.0) std::abort();
    int32_t speed = 10;
    bool force = true;
    stepForward(clock, speed, force);
    force = false;
    stepForward(clock, speed, force);
    return 0;
}
