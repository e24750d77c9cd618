// A model's drawn form without a window: normals smoothed by the facet angle, a vertex of
// very many faces smoothed as one sheet, and the whole model held to its bounds.
#include "platform/formats/model_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A model of one object from its vertex lines and face lines.
std::string model(const std::vector<std::string>& vertices, const std::vector<std::string>& faces,
                  const std::string& settings = "") {
    std::string text = "Metasequoia Document\nFormat Text Ver 1.0\nObject \"o\" {\n" + settings;
    text += "vertex " + std::to_string(vertices.size()) + " {\n";
    for (const std::string& v : vertices) text += v + "\n";
    text += "}\nface " + std::to_string(faces.size()) + " {\n";
    for (const std::string& f : faces) text += f + "\n";
    return text + "}\n}\nEof\n";
}

struct Vec {
    float x, y, z;
};

Vec normalAt(const std::vector<float>& normals, std::size_t triangle, int corner) {
    const float* n = &normals[triangle * 9 + static_cast<std::size_t>(corner) * 3];
    return {n[0], n[1], n[2]};
}

void expectNear(Vec got, Vec want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// Two triangles folded along their shared edge (vertices 0 and 2) by `foldDeg`: the shared
// corners take the mean of both normals when the fold is below the facet angle and smooth
// shading is on, else each face's own; the corners of one face only keep their own.
TEST(ModelGeometry, SharedCornersAreSmoothedWithinTheFacetAngle) {
    struct Case {
        float foldDeg;
        const char* settings;
        bool smoothed;
    } cases[] = {
        {30.0f, "", true},                  // the default facet angle, 59.5
        {70.0f, "", false},
        {70.0f, "facet 80\n", true},
        {30.0f, "shading 0\n", false},
    };
    for (const Case& c : cases) {
        const float fold = c.foldDeg * 3.14159265f / 180.0f;
        const MqoMesh mesh = mqoParse(model({"0 0 0", "1 0 0", "0 1 0",
                                    std::to_string(-std::cos(fold)) + " 0.5 " + std::to_string(std::sin(fold))},
                                            {"3 V(0 1 2)", "3 V(0 2 3)"}, c.settings));
        ASSERT_FALSE(mesh.fault);
        const std::vector<float> normals = mqoCornerNormals(mesh);
        const Vec a{0.0f, 0.0f, 1.0f};
        const float bx = std::sin(fold), bz = std::cos(fold);  // (0,1,0) x (-cos, 0.5, sin)
        const Vec b{bx, 0.0f, bz};
        const float half = std::sqrt((a.x + b.x) * (a.x + b.x) + (a.z + b.z) * (a.z + b.z));
        const Vec mean{(a.x + b.x) / half, 0.0f, (a.z + b.z) / half};
        const std::string what = std::to_string(c.foldDeg) + " " + c.settings;
        expectNear(normalAt(normals, 0, 1), a, what + " (a corner of one face)");
        expectNear(normalAt(normals, 1, 2), b, what + " (a corner of one face)");
        for (const auto& [triangle, corner] : {std::pair{0, 0}, {0, 2}, {1, 0}, {1, 1}})
            expectNear(normalAt(normals, static_cast<std::size_t>(triangle), corner),
                       c.smoothed ? mean : triangle == 0 ? a : b, what + " (a shared corner)");
        ModelGeometry geometry;
        buildModelGeometry(mesh, geometry);
        EXPECT_EQ(geometry.corners.size(), 6u);
        EXPECT_EQ(geometry.vertices.size(), c.smoothed ? 4u : 6u) << what << ": corners alike are one vertex";
    }
}

// Corners near the ends of a float's range: the edges overflow a float, the normal must
// still be the face's (a NaN normal drew the face black).
TEST(ModelGeometry, FarApartCornersStillGiveTheirFacesNormal) {
    const MqoMesh mesh = mqoParse(model({"-3e38 0 0", "3e38 0 0", "0 3e38 0"}, {"3 V(0 1 2)"}));
    ASSERT_FALSE(mesh.fault);
    const std::vector<float> normals = mqoCornerNormals(mesh);
    for (int corner = 0; corner < 3; ++corner) expectNear(normalAt(normals, 0, corner), {0, 0, 1}, "far apart");
}

// 80,000 faces around one vertex (a flat fan, and a fold of a quarter of them upright), and
// a hundred faces of 1024 sides: each corner's normal is its sheet's. Face by face this took
// seconds; it is now linear in the triangles.
TEST(ModelGeometry, AVertexOfVeryManyFacesIsSmoothedAsOneSheet) {
    constexpr int kFaces = 80000;
    std::vector<std::string> vertices{"0 0 0"}, faces;
    for (int k = 0; k < kFaces; ++k) {
        const double angle = 2.0 * 3.141592653589793 * k / kFaces;
        vertices.push_back(std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " 0");
    }
    for (int k = 0; k < kFaces; ++k) faces.push_back("3 V(0 " + std::to_string(k + 1) + " " + std::to_string((k + 1) % kFaces + 1) + ")");
    // A quarter of the faces stand upright in the plane x = 0 instead: beyond the facet angle.
    vertices.push_back("0 0 1");
    const std::string up = std::to_string(kFaces + 1);
    for (int k = 0; k < kFaces / 4; ++k) faces[static_cast<std::size_t>(k)] = "3 V(0 " + up + " " + std::to_string(k % 2 == 0 ? 2 : 3) + ")";
    const MqoMesh fan = mqoParse(model(vertices, faces));
    ASSERT_FALSE(fan.fault);
    const std::vector<float> normals = mqoCornerNormals(fan);
    for (std::size_t t : {std::size_t{kFaces / 4}, std::size_t{kFaces / 2}, std::size_t{kFaces - 1}})
        expectNear(normalAt(normals, t, 0), {0.0f, 0.0f, 1.0f}, "a flat face's corner at the shared vertex");
    for (std::size_t t : {std::size_t{0}, std::size_t{1}}) {
        const Vec n = normalAt(normals, t, 0);
        EXPECT_NEAR(std::fabs(n.z), 0.0f, 1e-5f) << "an upright face keeps its own normal";
    }

    std::string polygon = "1024 V(";
    std::vector<std::string> corners;
    for (int k = 0; k < 1024; ++k) {
        const double angle = 2.0 * 3.141592653589793 * k / 1024;
        corners.push_back(std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " 2");
        polygon += std::to_string(k) + (k < 1023 ? " " : ")");
    }
    const MqoMesh polygons = mqoParse(model(corners, std::vector<std::string>(100, polygon)));
    ASSERT_FALSE(polygons.fault);
    ASSERT_EQ(polygons.triangles.size(), 100u * 1022u);
    ModelGeometry geometry;
    buildModelGeometry(polygons, geometry);
    ASSERT_EQ(geometry.vertices.size(), 1024u) << "every corner the plane's normal, merged";
    for (const ModelVertex& v : geometry.vertices) expectNear({v.normal[0], v.normal[1], v.normal[2]}, {0, 0, 1}, "polygon");
}

// Faces of 1024 sides with every corner the same vertex: the most triangles a byte can give.
std::string polygonLines(std::size_t lines) {
    std::string line = "1024 V(";
    for (int k = 0; k < 1024; ++k) line += k < 1023 ? "0 " : "0)\n";
    std::string text = "Metasequoia Document\nFormat Text Ver 1.0\nObject \"o\" {\nvertex 1 {\n0 0 0\n}\nface " +
                       std::to_string(lines) + " {\n";
    text.reserve(text.size() + lines * line.size() + 16);
    for (std::size_t k = 0; k < lines; ++k) text += line;
    return text + "}\n}\nEof\n";
}

// The whole model within its bounds, or a fault: up to the largest count of triangles it
// loads, one polygon beyond it does not, nor does a 61.7 MB file of such polygons (31
// million triangles, once 3.4 GB), nor a vertex count beyond the bound.
TEST(ModelGeometry, AModelBeyondItsBoundsIsAFault) {
    const std::size_t fitting = kModelTrianglesAtMost / 1022;
    EXPECT_FALSE(mqoParse(polygonLines(fitting)).fault);
    EXPECT_TRUE(mqoParse(polygonLines(fitting + 1)).fault);
    const std::string huge = polygonLines(30010);
    EXPECT_GT(huge.size(), 61'000'000u);
    EXPECT_TRUE(mqoParse(huge).fault);
    EXPECT_TRUE(mqoParse("Metasequoia Document\nFormat Text Ver 1.0\nObject \"o\" {\nvertex " +
                         std::to_string(kModelVerticesAtMost + 1) + " {\n0 0 0\n}\n}\nEof\n")
                    .fault);
}

}  // namespace
