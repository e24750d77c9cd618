// libFuzzer target for the site file: any bytes give the site or the fault flag, the texts
// stay terminated within their 16 units, and the clock derived from them can step.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "time/observer_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ObserverClock clock{};
    if (size > 0) {
        std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
        if (file == nullptr) return 0;
        const bool fault = readSiteStream(clock, file);
        std::fclose(file);
        if (fault) return 0;
    }
    bool terminated = false;
    for (int i = 0; i < 16; ++i) terminated |= clock.latitudeText[i] == 0;
    if (!terminated) std::abort();
    terminated = false;
    for (int i = 0; i < 16; ++i) terminated |= clock.longitudeText[i] == 0;
    if (!terminated) std::abort();
    initFromDateTime(clock, {2034, 12, 31, 23, 59, 30});
    int32_t speed = 10;
    bool force = true;
    stepForward(clock, speed, force);
    force = false;
    stepForward(clock, speed, force);
    return 0;
}
