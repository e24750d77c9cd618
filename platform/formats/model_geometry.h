// A model file's triangles as the GPU draws them: one list of vertices (place, normal and
// image position), one of triangle corners by vertex index, and a range of corners per
// material. Pure computation, no window: the window kit uploads what it gives, and the
// tests and the fuzzer run it as it is.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/formats/mqo_reader.h"

struct ModelVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct ModelRange {
    uint32_t firstCorner;  // the first corner of the material's triangles, and how many
    uint32_t cornerCount;
    int32_t material;      // index into MqoMesh::materials; materials.size() for faces without one
};

struct ModelGeometry {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> corners;
    std::vector<ModelRange> ranges;  // in material order
    float lowest[3] = {0.0f, 0.0f, 0.0f};   // the box of the corners
    float highest[3] = {0.0f, 0.0f, 0.0f};
};

// A vertex shared by more faces than this is smoothed by its faces' summed normal (see
// model_geometry.cpp), not face by face.
constexpr uint32_t kFacesSmoothedOneByOne = 96;

// Per-corner normals, three a triangle in the mesh's order (x, y, z each). Linear in the
// number of triangles, however many faces meet at one vertex.
std::vector<float> mqoCornerNormals(const MqoMesh& mesh);

// Builds the drawn form of a mesh that is not a fault into `geometry`.
void buildModelGeometry(const MqoMesh& mesh, ModelGeometry& geometry);
