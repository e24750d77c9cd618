// The coarser forms of a model, for when it is drawn small: fewer faces, the same closed
// shape within a cell, its materials kept, a wrapped image's seam not smeared.
#include "platform/formats/model_detail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

struct V3 {
    double x, y, z;
};
V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 at(const ModelVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

// A sphere of radius 1 as the program's Moon is made: `segments` around, `rings` from pole
// to pole, its image wrapped once around (the seam's vertices twice, at u = 0 and u = 1), the
// northern half of material 0 and the southern of material 1.
ModelGeometry uvSphere(int segments, int rings) {
    ModelGeometry g;
    for (int ring = 0; ring <= rings; ++ring) {
        for (int seg = 0; seg <= segments; ++seg) {
            const double lat = kPi / 2 - kPi * ring / rings, lon = 2 * kPi * seg / segments;
            const float x = static_cast<float>(std::cos(lat) * std::cos(lon)), y = static_cast<float>(std::sin(lat)),
                        z = static_cast<float>(std::cos(lat) * std::sin(lon));
            const float u = static_cast<float>(seg) / static_cast<float>(segments),
                        v = static_cast<float>(ring) / static_cast<float>(rings);
            g.vertices.push_back({{x, y, z}, {x, y, z}, {u, v}});
        }
    }
    const auto index = [&](int ring, int seg) { return static_cast<uint32_t>(ring * (segments + 1) + seg); };
    for (int material = 0; material < 2; ++material) {
        const uint32_t first = static_cast<uint32_t>(g.corners.size());
        for (int ring = material * rings / 2; ring < (material + 1) * rings / 2; ++ring) {
            for (int seg = 0; seg < segments; ++seg) {
                const uint32_t a = index(ring, seg), b = index(ring, seg + 1), c = index(ring + 1, seg),
                               d = index(ring + 1, seg + 1);
                if (ring > 0) g.corners.insert(g.corners.end(), {a, b, d});
                if (ring + 1 < rings) g.corners.insert(g.corners.end(), {a, d, c});
            }
        }
        g.ranges.push_back({first, static_cast<uint32_t>(g.corners.size()) - first, material});
    }
    for (int k = 0; k < 3; ++k) {
        g.lowest[k] = -1.0f;
        g.highest[k] = 1.0f;
    }
    return g;
}

// Whether the ray from the origin along `direction` meets one of the form's triangles.
bool rayMeets(const ModelGeometry& g, V3 direction) {
    for (std::size_t c = 0; c + 2 < g.corners.size(); c += 3) {
        const V3 a = at(g.vertices[g.corners[c]]), b = at(g.vertices[g.corners[c + 1]]),
                 d = at(g.vertices[g.corners[c + 2]]);
        const V3 e1 = sub(b, a), e2 = sub(d, a), p = cross(direction, e2);
        const double det = dot(e1, p);
        if (std::fabs(det) < 1e-12) continue;
        const V3 s = sub({0, 0, 0}, a);
        const double u = dot(s, p) / det, v = dot(direction, cross(s, e1)) / det;
        if (u >= -1e-6 && v >= -1e-6 && u + v <= 1 + 1e-6 && dot(e2, cross(s, e1)) / det > 0) return true;
    }
    return false;
}

TEST(ModelDetail, TheMoonsSphereGetsCoarserClosedFormsThatKeepItsShapeMaterialsAndSeam) {
    const ModelGeometry fine = uvSphere(72, 36);
    EXPECT_NEAR(modelRadius(fine), 1.0, 1e-6);
    std::vector<ModelCoarseForm> forms;
    buildModelCoarseForms(fine, forms);
    ASSERT_GE(forms.size(), 2u);
    std::size_t finer = fine.corners.size();
    double servesUpTo = 1e9;
    for (const ModelCoarseForm& form : forms) {
        const ModelGeometry& g = form.geometry;
        SCOPED_TRACE(testing::Message() << "the form for a radius of at most " << form.radiusPxAtMost << " pixels");
        // Coarser each time, for smaller sizes, and worth having.
        EXPECT_LE(g.corners.size() * 3, finer * 2);
        EXPECT_LT(form.radiusPxAtMost, servesUpTo);
        finer = g.corners.size();
        servesUpTo = form.radiusPxAtMost;
        // A cell spans kCoarseCellPxAtMost pixels at the largest size it serves.
        const double cell = kCoarseCellPxAtMost / form.radiusPxAtMost;
        for (const ModelVertex& v : g.vertices) {
            const V3 p = at(v);
            const double length = std::sqrt(dot(p, p));
            EXPECT_NEAR(length, 1.0, cell);
            const V3 n{v.normal[0], v.normal[1], v.normal[2]};
            EXPECT_NEAR(std::sqrt(dot(n, n)), 1.0, 1e-5);
            EXPECT_GT(dot(n, p) / length, 0.9) << "a normal that does not point out";
        }
        // Closed: no crack opens where the seam's or the poles' vertices were merged apart.
        int missed = 0;
        for (int i = 0; i < 400; ++i) {
            const double y = 1.0 - 2.0 * (i + 0.5) / 400, r = std::sqrt(1.0 - y * y), lon = i * 2.399963;
            if (!rayMeets(g, {r * std::cos(lon), y, r * std::sin(lon)})) ++missed;
        }
        EXPECT_EQ(missed, 0) << "directions that see through the form";
        // Both materials, in their order, each on its own half.
        ASSERT_EQ(g.ranges.size(), 2u);
        EXPECT_EQ(g.ranges[0].material, 0);
        EXPECT_EQ(g.ranges[1].material, 1);
        // No face spans the image from one side to the other, as one across a smeared seam would.
        for (uint32_t c = 0; c + 2 < g.corners.size(); c += 3) {
            float lowU = 2.0f, highU = -1.0f;
            for (int k = 0; k < 3; ++k) {
                lowU = std::min(lowU, g.vertices[g.corners[c + static_cast<uint32_t>(k)]].uv[0]);
                highU = std::max(highU, g.vertices[g.corners[c + static_cast<uint32_t>(k)]].uv[0]);
            }
            EXPECT_LT(highU - lowU, 0.5f) << "a face across the image's seam";
        }
    }
}

// A planet with a thin ring of its own material (radius 1.5 to 1.8, a cell of a quarter of
// the radius is 0.45): the forms stop before one that tears the ring, so that whatever form
// is drawn keeps the ring's area.
TEST(ModelDetail, AThinRingIsNotTornByACoarserForm) {
    ModelGeometry planet = uvSphere(72, 36);
    const uint32_t first = static_cast<uint32_t>(planet.corners.size());
    const uint32_t base = static_cast<uint32_t>(planet.vertices.size());
    constexpr int kAround = 96;
    for (int i = 0; i < kAround; ++i) {
        const double lon = 2 * kPi * i / kAround;
        for (const double r : {1.5, 1.8}) {
            const float x = static_cast<float>(r * std::cos(lon)), z = static_cast<float>(r * std::sin(lon));
            planet.vertices.push_back({{x, 0.0f, z}, {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f}});
        }
    }
    double ringArea = 0.0;
    for (int i = 0; i < kAround; ++i) {
        const uint32_t a = base + 2 * static_cast<uint32_t>(i), b = a + 1;
        const uint32_t c = base + 2 * static_cast<uint32_t>((i + 1) % kAround), d = c + 1;
        planet.corners.insert(planet.corners.end(), {a, c, d, a, d, b});
    }
    planet.ranges.push_back({first, static_cast<uint32_t>(planet.corners.size()) - first, 2});
    const auto areaOf = [](const ModelGeometry& g, int32_t material) {
        double area = 0.0;
        for (const ModelRange& r : g.ranges) {
            if (r.material != material) continue;
            for (uint32_t c = r.firstCorner; c < r.firstCorner + r.cornerCount; c += 3) {
                const V3 a = at(g.vertices[g.corners[c]]), b = at(g.vertices[g.corners[c + 1]]),
                         d = at(g.vertices[g.corners[c + 2]]);
                const V3 n = cross(sub(b, a), sub(d, a));
                area += 0.5 * std::sqrt(dot(n, n));
            }
        }
        return area;
    };
    ringArea = areaOf(planet, 2);
    std::vector<ModelCoarseForm> forms;
    buildModelCoarseForms(planet, forms);
    ASSERT_FALSE(forms.empty()) << "the finest form keeps the ring and should be used";
    for (const ModelCoarseForm& form : forms)
        EXPECT_NEAR(areaOf(form.geometry, 2) / ringArea, 1.0, 0.2) << "the form for at most " << form.radiusPxAtMost;
    // Clustered without that check, the coarsest cells tear it.
    ModelGeometry torn;
    buildCoarseModelGeometry(planet, modelRadius(planet) / 2.0, torn);
    EXPECT_LT(areaOf(torn, 2) / ringArea, 0.8);
}

// A model with nothing to gain, or with values no cell can hold, gets no coarser form and
// breaks nothing.
TEST(ModelDetail, ModelsWithoutDetailToSpareGetNoCoarserForm) {
    ModelGeometry point;  // every corner at the origin
    point.vertices = {{{0, 0, 0}, {0, 0, 1}, {0, 0}}};
    point.corners = {0, 0, 0};
    point.ranges = {{0, 3, 0}};
    ModelGeometry triangle;  // one face: nothing to merge
    triangle.vertices = {
        {{1, 0, 0}, {0, 0, 1}, {0, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1}}};
    triangle.corners = {0, 1, 2};
    triangle.ranges = {{0, 3, 0}};
    ModelGeometry farImage = uvSphere(24, 16);  // image positions far outside 0 to 1
    for (ModelVertex& v : farImage.vertices) v.uv[0] = v.uv[0] * 3.0e38f;
    ModelGeometry empty;
    for (const ModelGeometry* g : {&point, &triangle, &empty}) {
        std::vector<ModelCoarseForm> forms;
        buildModelCoarseForms(*g, forms);
        EXPECT_TRUE(forms.empty());
    }
    std::vector<ModelCoarseForm> forms;
    buildModelCoarseForms(farImage, forms);
    for (const ModelCoarseForm& form : forms)
        for (uint32_t corner : form.geometry.corners) EXPECT_LT(corner, form.geometry.vertices.size());
}

}  // namespace
