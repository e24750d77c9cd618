// libFuzzer target for the star catalogue, read as a file: any bytes give at least one star
// or the fault flag (always the flag past the file's limit), never more than the array holds, each with a class the drawing knows and a capped magnitude;
// the named stars and one update of their places follow without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "catalog/star_catalog.h"
#include "ephemeris/star_update.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static std::vector<StarRecord> stars(kStarCapacity);
    int32_t count = -1;
    if (loadStarCatalogueFrom(fuzzInputAsFile(data, size).c_str(), stars.data(), count)) return 0;
    if (size > kStarFileMaxBytes || count < 1 || count > kStarCapacity) std::abort();
    attachStarNames(stars.data(), count);
    ObserverClock clock{};
    setSiteLine(clock, "35.681,139.767\n");
    initFromDateTime(clock, {2026, 12, 13, 21, 0, 0});
    for (int32_t i = 0; i < count; ++i) {
        StarRecord& s = stars[static_cast<std::size_t>(i)];
        if (s.spectralClass < -1 || s.spectralClass > 6) std::abort();
        if (!(s.magnitude <= 8.0) && s.magnitude == s.magnitude) std::abort();
        if (s.raText[15] != 0 || s.decText[15] != 0 || s.name[31] != 0) std::abort();
        updateStar(s, clock);
    }
    return 0;
}
