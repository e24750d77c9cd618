// Coarser forms of a model by vertex clustering.
#include "platform/formats/model_detail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace {

// The index of the cell, centred on 0, that holds a value in cell widths; held to a range
// that packs into 21 bits, which only an image position far outside 0 to 1 reaches.
int64_t cellIndex(double value) {
    const double at = std::floor(value + 0.5);
    return static_cast<int64_t>(std::clamp(at, -1048575.0, 1048575.0));
}

uint64_t packCell(int64_t x, int64_t y, int64_t z) {
    const auto bits = [](int64_t v) { return static_cast<uint64_t>(v + 1048576) & 0x1fffff; };
    return bits(x) << 42 | bits(y) << 21 | bits(z);
}

// The sums of what is merged into one vertex of the coarse form.
struct Merged {
    std::array<double, 3> normal{};
    std::array<double, 2> uv{};
    int count = 0;
    uint32_t cell = 0;  // its place's cell, in order of first use
};

struct PlaceSum {
    std::array<double, 3> sum{};
    int count = 0;
};

struct TripleHash {
    std::size_t operator()(const std::array<uint32_t, 3>& t) const {
        uint64_t h = 1469598103934665603ull;  // FNV-1a over the three indices
        for (uint32_t v : t) h = (h ^ v) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

}  // namespace

double modelRadius(const ModelGeometry& geometry) {
    double farthest = 0.0;
    for (const ModelVertex& v : geometry.vertices) {
        const double x = v.position[0], y = v.position[1], z = v.position[2];
        farthest = std::max(farthest, std::sqrt(x * x + y * y + z * z));
    }
    return farthest;
}

void buildCoarseModelGeometry(const ModelGeometry& fine, double cellWorld, ModelGeometry& coarse) {
    coarse = ModelGeometry{};
    if (!(cellWorld > 0.0) || !std::isfinite(cellWorld)) return;
    // Each fine vertex's place cell, and its merged vertex (by place cell and image cell).
    std::unordered_map<uint64_t, uint32_t> cellOf;
    std::vector<PlaceSum> places;
    std::unordered_map<uint64_t, uint32_t> mergedOf;  // (place cell, image cell) packed
    std::vector<Merged> merged;
    std::vector<uint32_t> vertexTo(fine.vertices.size());
    std::vector<uint32_t> vertexCell(fine.vertices.size());
    for (std::size_t i = 0; i < fine.vertices.size(); ++i) {
        const ModelVertex& v = fine.vertices[i];
        const uint64_t placeKey = packCell(cellIndex(v.position[0] / cellWorld), cellIndex(v.position[1] / cellWorld),
                                           cellIndex(v.position[2] / cellWorld));
        const auto [place, newPlace] = cellOf.emplace(placeKey, static_cast<uint32_t>(places.size()));
        if (newPlace) places.push_back({});
        PlaceSum& p = places[place->second];
        for (int k = 0; k < 3; ++k) p.sum[static_cast<std::size_t>(k)] += v.position[k];
        ++p.count;
        // Image cells a quarter of the image each way from 0, so that a wrapped image's 0 and 1
        // fall in different cells.
        const auto imageCell = [](float at) {
            return static_cast<uint64_t>(std::clamp<int64_t>(cellIndex(at * 4.0 - 0.5), -32767, 32767) + 32768);
        };
        const uint64_t key = static_cast<uint64_t>(place->second) << 32 | imageCell(v.uv[0]) << 16 | imageCell(v.uv[1]);
        const auto [at, newMerged] = mergedOf.emplace(key, static_cast<uint32_t>(merged.size()));
        if (newMerged) merged.push_back({{}, {}, 0, place->second});
        Merged& m = merged[at->second];
        for (int k = 0; k < 3; ++k) m.normal[static_cast<std::size_t>(k)] += v.normal[k];
        m.uv[0] += v.uv[0];
        m.uv[1] += v.uv[1];
        ++m.count;
        vertexTo[i] = at->second;
        vertexCell[i] = place->second;
    }
    coarse.vertices.reserve(merged.size());
    for (const Merged& m : merged) {
        const PlaceSum& p = places[m.cell];
        ModelVertex v{};
        for (int k = 0; k < 3; ++k) v.position[k] = static_cast<float>(p.sum[static_cast<std::size_t>(k)] / p.count);
        const double length = std::sqrt(m.normal[0] * m.normal[0] + m.normal[1] * m.normal[1] + m.normal[2] * m.normal[2]);
        for (int k = 0; k < 3; ++k)
            v.normal[k] = length > 0.0 ? static_cast<float>(m.normal[static_cast<std::size_t>(k)] / length) : 0.0f;
        v.uv[0] = static_cast<float>(m.uv[0] / m.count);
        v.uv[1] = static_cast<float>(m.uv[1] / m.count);
        coarse.vertices.push_back(v);
    }
    // The triangles that keep three cells, once each within a material (both sides of a face
    // are lit alike, so its winding does not tell two apart).
    for (const ModelRange& range : fine.ranges) {
        std::unordered_set<std::array<uint32_t, 3>, TripleHash> kept;
        const uint32_t first = static_cast<uint32_t>(coarse.corners.size());
        for (uint32_t c = range.firstCorner; c < range.firstCorner + range.cornerCount; c += 3) {
            const uint32_t a = fine.corners[c], b = fine.corners[c + 1], d = fine.corners[c + 2];
            if (vertexCell[a] == vertexCell[b] || vertexCell[b] == vertexCell[d] || vertexCell[a] == vertexCell[d])
                continue;
            std::array<uint32_t, 3> triangle{vertexTo[a], vertexTo[b], vertexTo[d]};
            std::array<uint32_t, 3> sorted = triangle;
            std::sort(sorted.begin(), sorted.end());
            if (!kept.insert(sorted).second) continue;
            coarse.corners.insert(coarse.corners.end(), triangle.begin(), triangle.end());
        }
        const uint32_t count = static_cast<uint32_t>(coarse.corners.size()) - first;
        if (count > 0) coarse.ranges.push_back({first, count, range.material});
    }
    for (int k = 0; k < 3; ++k) {
        coarse.lowest[k] = fine.lowest[k];
        coarse.highest[k] = fine.highest[k];
    }
}

void buildModelCoarseForms(const ModelGeometry& fine, std::vector<ModelCoarseForm>& forms) {
    forms.clear();
    const double radius = modelRadius(fine);
    if (!(radius > 0.0) || !std::isfinite(radius)) return;
    std::size_t finerCorners = fine.corners.size();
    for (const double cellsPerRadius : {8.0, 4.0, 2.0}) {
        ModelCoarseForm form{kCoarseCellPxAtMost * cellsPerRadius, {}};
        buildCoarseModelGeometry(fine, radius / cellsPerRadius, form.geometry);
        if (form.geometry.corners.empty() || form.geometry.corners.size() * 2 > finerCorners) continue;
        finerCorners = form.geometry.corners.size();
        forms.push_back(std::move(form));
    }
}
