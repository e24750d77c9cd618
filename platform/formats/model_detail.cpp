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
        const double length =
            std::sqrt(m.normal[0] * m.normal[0] + m.normal[1] * m.normal[1] + m.normal[2] * m.normal[2]);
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

namespace {

std::unordered_map<int32_t, double> areaByMaterial(const ModelGeometry& geometry) {
    std::unordered_map<int32_t, double> area;
    for (const ModelRange& range : geometry.ranges) {
        double sum = 0.0;
        for (uint32_t c = range.firstCorner; c < range.firstCorner + range.cornerCount; c += 3) {
            const float* a = geometry.vertices[geometry.corners[c]].position;
            const float* b = geometry.vertices[geometry.corners[c + 1]].position;
            const float* d = geometry.vertices[geometry.corners[c + 2]].position;
            const double u[3] = {double{b[0]} - a[0], double{b[1]} - a[1], double{b[2]} - a[2]};
            const double v[3] = {double{d[0]} - a[0], double{d[1]} - a[1], double{d[2]} - a[2]};
            const double x = u[1] * v[2] - u[2] * v[1], y = u[2] * v[0] - u[0] * v[2], z = u[0] * v[1] - u[1] * v[0];
            sum += 0.5 * std::sqrt(x * x + y * y + z * z);
        }
        area[range.material] += sum;
    }
    return area;
}

// Whether the coarse form keeps each material's area within kAreaKept of the fine one's
// (those of at least a hundredth of the whole). Clustering tears a part thinner than a cell,
// such as a planet's ring, into pieces: its area falls with it.
bool keepsItsParts(const std::unordered_map<int32_t, double>& fineArea, const ModelGeometry& coarse) {
    constexpr double kAreaKept = 0.2;
    double whole = 0.0;
    for (const auto& [material, area] : fineArea) whole += area;
    if (!(whole > 0.0) || !std::isfinite(whole)) return false;
    const std::unordered_map<int32_t, double> coarseArea = areaByMaterial(coarse);
    for (const auto& [material, area] : fineArea) {
        if (area < whole / 100.0) continue;
        const auto kept = coarseArea.find(material);
        const double ratio = kept == coarseArea.end() ? 0.0 : kept->second / area;
        if (!(std::fabs(ratio - 1.0) <= kAreaKept)) return false;
    }
    return true;
}

}  // namespace

void buildModelCoarseForms(const ModelGeometry& fine, std::vector<ModelCoarseForm>& forms) {
    forms.clear();
    const double radius = modelRadius(fine);
    if (!(radius > 0.0) || !std::isfinite(radius)) return;
    const std::unordered_map<int32_t, double> fineArea = areaByMaterial(fine);
    std::size_t finerCorners = fine.corners.size();
    for (const double cellsPerRadius : {8.0, 4.0, 2.0}) {
        ModelCoarseForm form{kCoarseCellPxAtMost * cellsPerRadius, {}};
        buildCoarseModelGeometry(fine, radius / cellsPerRadius, form.geometry);
        if (form.geometry.corners.empty() || form.geometry.corners.size() * 3 > finerCorners * 2) continue;
        // A coarser form that tears a part is not used, nor are the coarser ones after it.
        if (!keepsItsParts(fineArea, form.geometry)) break;
        finerCorners = form.geometry.corners.size();
        forms.push_back(std::move(form));
    }
}
