// libFuzzer target for the constellation file, read as a file: any bytes within the file's
// limit give at most the figures the names table holds (past it, the fault flag), with matching line lists, resolved and named without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "catalog/constellations.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static std::vector<StarRecord> stars = [] {
        std::vector<StarRecord> s(64);
        for (std::size_t i = 0; i < s.size(); ++i) s[i].hip = static_cast<int32_t>(i % 48);
        return s;
    }();
    std::vector<ConstellationRecord> table(kConstellationCapacity);
    int32_t count = -1;
    if (readConstellationFileFrom(fuzzInputAsFile(data, size).c_str(), table.data(), count)) {
        if (size <= kConstellationFileMaxBytes) std::abort();
        return 0;
    }
    if (count < 1 || count > kConstellationNameRows) std::abort();
    resolveConstellationStars(stars.data(), static_cast<int32_t>(stars.size()), table.data(), count);
    applyConstellationNames(table.data(), count);
    for (int32_t k = 0; k < count; ++k) {
        const ConstellationRecord& f = table[static_cast<std::size_t>(k)];
        if (f.startHips.size() != f.endHips.size()) std::abort();
        if (f.complete && (f.startStars.size() != f.startHips.size() || f.endStars.size() != f.endHips.size())) std::abort();
        for (const int32_t index : f.startStars)
            if (index < 0 || index >= static_cast<int32_t>(stars.size())) std::abort();
    }
    for (std::size_t k = static_cast<std::size_t>(count); k < table.size(); ++k)
        if (!table[k].startHips.empty()) std::abort();
    return 0;
}
