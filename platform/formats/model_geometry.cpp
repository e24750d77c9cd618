// The drawn form of a Metasequoia mesh: normals at the corners, then corners alike to the bit
// merged into one vertex, triangles in material order.
#include "platform/formats/model_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>
#include <glm/ext/vector_double3.hpp>
#include <unordered_map>

namespace {

glm::vec3 pointOf(const MqoMesh& mesh, int32_t index) {
    const MqoPoint& p = mesh.vertices[static_cast<std::size_t>(index)];
    return {p.x, p.y, p.z};
}

glm::vec3 unitOr(const glm::vec3& v, const glm::vec3& otherwise) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : otherwise;
}

// A vertex's values as bits, so that corners are merged only when alike to the bit (and a
// NaN read from a file still compares as a value).
using VertexBits = std::array<uint32_t, sizeof(ModelVertex) / sizeof(uint32_t)>;

struct VertexBitsHash {
    std::size_t operator()(const VertexBits& bits) const {
        uint64_t h = 1469598103934665603ull;  // FNV-1a over the eight words
        for (uint32_t word : bits) h = (h ^ word) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

}  // namespace

// A face's corner takes the mean of the normals of the faces of its object around that
// vertex that meet it at less than the object's facet angle (smooth shading), or its own
// normal (flat shading). The winding is clockwise seen from the front in the left-handed
// world, so cross(b - a, c - a) points out of the front.
//
// Face by face, a vertex costs the square of its faces: a fan of 80,000 faces around one
// vertex took 16 s, and a polygon of 1024 sides is a fan of 1022. A vertex of more than
// kFacesSmoothedOneByOne faces is therefore smoothed as one sheet: the faces within the
// facet angle of their mean make its normal, which every corner within the facet angle of
// it takes (the others keep their own). No model of the program comes near such a vertex
// (the Moon's poles have 72 triangles, the other spheres' 24), so what they show is unchanged.
std::vector<float> mqoCornerNormals(const MqoMesh& mesh) {
    const std::size_t count = mesh.triangles.size();
    std::vector<glm::vec3> faceNormal(count);
    for (std::size_t t = 0; t < count; ++t) {
        const MqoTriangle& tri = mesh.triangles[t];
        const glm::vec3 a = pointOf(mesh, tri.vertex[0]), b = pointOf(mesh, tri.vertex[1]),
                        c = pointOf(mesh, tri.vertex[2]);
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        if (std::isfinite(length)) {
            faceNormal[t] = length > 0.0f ? n / length : glm::vec3(0.0f);
        } else {
            // Corners so far apart that their edges or cross product overflow a float (a NaN
            // normal would draw the face black): again in double.
            const glm::dvec3 wide = glm::cross(glm::dvec3(b) - glm::dvec3(a), glm::dvec3(c) - glm::dvec3(a));
            const double wideLength = glm::length(wide);
            faceNormal[t] = wideLength > 0.0 && std::isfinite(wideLength) ? glm::vec3(wide / wideLength) : glm::vec3(0.0f);
        }
    }
    // The faces around each vertex, in one list: those of vertex v from first[v] to first[v + 1].
    std::vector<uint32_t> first(mesh.vertices.size() + 1, 0);
    for (const MqoTriangle& tri : mesh.triangles)
        for (int32_t v : tri.vertex) ++first[static_cast<std::size_t>(v) + 1];
    for (std::size_t v = 1; v < first.size(); ++v) first[v] += first[v - 1];
    std::vector<uint32_t> around(first.back());
    {
        std::vector<uint32_t> next(first.begin(), first.end() - 1);
        for (std::size_t t = 0; t < count; ++t)
            for (int32_t v : mesh.triangles[t].vertex) around[next[static_cast<std::size_t>(v)]++] = static_cast<uint32_t>(t);
    }
    const auto limitOf = [&](const MqoTriangle& tri) {
        const MqoObject& object = mesh.objects[static_cast<std::size_t>(tri.object)];
        return std::cos(glm::radians(std::clamp(object.facetDeg, 0.0f, 180.0f)));
    };
    // The sheet's normal of each vertex of many faces (zero elsewhere).
    std::vector<glm::vec3> sheet(mesh.vertices.size(), glm::vec3(0.0f));
    for (std::size_t v = 0; v + 1 < first.size(); ++v) {
        if (first[v + 1] - first[v] <= kFacesSmoothedOneByOne) continue;
        glm::vec3 all(0.0f);
        for (uint32_t k = first[v]; k < first[v + 1]; ++k) all += faceNormal[around[k]];
        const glm::vec3 mean = unitOr(all, glm::vec3(0.0f));
        const float limit = limitOf(mesh.triangles[around[first[v]]]);
        glm::vec3 within(0.0f);
        for (uint32_t k = first[v]; k < first[v + 1]; ++k)
            if (glm::dot(faceNormal[around[k]], mean) >= limit) within += faceNormal[around[k]];
        sheet[v] = unitOr(within, glm::vec3(0.0f));
    }

    std::vector<float> normals(count * 9);
    for (std::size_t t = 0; t < count; ++t) {
        const MqoTriangle& tri = mesh.triangles[t];
        const bool smooth = mesh.objects[static_cast<std::size_t>(tri.object)].smooth;
        const float limit = limitOf(tri);
        for (int corner = 0; corner < 3; ++corner) {
            const std::size_t v = static_cast<std::size_t>(tri.vertex[corner]);
            glm::vec3 normal = faceNormal[t];
            if (smooth && first[v + 1] - first[v] <= kFacesSmoothedOneByOne) {
                glm::vec3 sum = faceNormal[t];
                // (The faces around a vertex are all of its object: each object's faces
                // name only its own vertices.)
                for (uint32_t k = first[v]; k < first[v + 1]; ++k) {
                    const uint32_t other = around[k];
                    if (other != t && glm::dot(faceNormal[other], faceNormal[t]) >= limit) sum += faceNormal[other];
                }
                normal = unitOr(sum, faceNormal[t]);
            } else if (smooth && glm::length(sheet[v]) > 0.0f && glm::dot(sheet[v], faceNormal[t]) >= limit) {
                normal = sheet[v];
            }
            float* out = &normals[t * 9 + static_cast<std::size_t>(corner) * 3];
            out[0] = normal.x;
            out[1] = normal.y;
            out[2] = normal.z;
        }
    }
    return normals;
}

void buildModelGeometry(const MqoMesh& mesh, ModelGeometry& geometry) {
    geometry = ModelGeometry{};
    const std::vector<float> normals = mqoCornerNormals(mesh);
    // Triangles in material order, the faces without one last, each material's in file order
    // (a counting sort: linear however many materials).
    const std::size_t fallback = mesh.materials.size();
    const auto materialOf = [&](const MqoTriangle& tri) {
        return tri.material < 0 ? fallback : static_cast<std::size_t>(tri.material);
    };
    std::vector<uint32_t> first(fallback + 2, 0);
    for (const MqoTriangle& tri : mesh.triangles) ++first[materialOf(tri) + 1];
    for (std::size_t m = 1; m < first.size(); ++m) first[m] += first[m - 1];
    std::vector<uint32_t> order(mesh.triangles.size());
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        order[first[materialOf(mesh.triangles[t])]++] = static_cast<uint32_t>(t);

    // Corners alike to the bit in place, normal and image position are one vertex: drawn by
    // index, the renderer lights such a vertex once for the faces around it, not once for
    // each. The faces and their order stay as they were, and with them the picture.
    std::unordered_map<VertexBits, uint32_t, VertexBitsHash> seen;
    seen.reserve(order.size() * 3);
    geometry.corners.reserve(order.size() * 3);
    for (uint32_t t : order) {
        const MqoTriangle& tri = mesh.triangles[t];
        const int32_t material = static_cast<int32_t>(materialOf(tri));
        if (geometry.ranges.empty() || geometry.ranges.back().material != material)
            geometry.ranges.push_back({static_cast<uint32_t>(geometry.corners.size()), 0, material});
        for (int corner = 0; corner < 3; ++corner) {
            const MqoPoint& p = mesh.vertices[static_cast<std::size_t>(tri.vertex[corner])];
            const float* n = &normals[static_cast<std::size_t>(t) * 9 + static_cast<std::size_t>(corner) * 3];
            const ModelVertex v{{p.x, p.y, p.z}, {n[0], n[1], n[2]}, {tri.uv[corner][0], tri.uv[corner][1]}};
            VertexBits bits;
            std::memcpy(bits.data(), &v, sizeof v);
            const auto [at, added] = seen.emplace(bits, static_cast<uint32_t>(geometry.vertices.size()));
            if (added) geometry.vertices.push_back(v);
            const float xyz[3] = {p.x, p.y, p.z};
            for (int axis = 0; axis < 3; ++axis) {
                const bool firstCorner = geometry.corners.empty();
                geometry.lowest[axis] = firstCorner ? xyz[axis] : std::min(geometry.lowest[axis], xyz[axis]);
                geometry.highest[axis] = firstCorner ? xyz[axis] : std::max(geometry.highest[axis], xyz[axis]);
            }
            geometry.corners.push_back(at->second);
        }
        geometry.ranges.back().cornerCount += 3;
    }
}
