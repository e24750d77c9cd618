// Reader for the Metasequoia text model format (.mqo), the subset Orbelune's assets use:
// the header, materials (col, dif, amb, emi, spc, power, tex), and objects with vertices and
// faces (triangles and quads; larger polygons are split as fans, lines and points skipped)
// with per-face material and UVs. Other chunks are skipped. Coordinates are taken as they
// stand in the file, in Orbelune's world frame.
//
// A whole model holds at most kModelVerticesAtMost vertices and kModelTrianglesAtMost
// triangles; a file that would give more is a fault, found as soon as the count is passed.
//
// Any fault (missing file, wrong header, truncation, a count that does not match, an index
// out of range, a number that does not parse) gives a mesh with `fault` set and nothing
// else; the reader never reads past the text it is given.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Far above the program's own models (the Moon, the largest, has 2,522 vertices and 5,184
// triangles) and within what loads in a small part of a second; a file under the 64 MiB
// limit could otherwise give 31 million triangles (polygons of 1024 sides, each a fan of
// 1022) and take gigabytes.
constexpr std::size_t kModelVerticesAtMost = 1u << 19;   // 524,288
constexpr std::size_t kModelTrianglesAtMost = 1u << 19;

struct MqoMaterial {
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // col: red, green, blue, alpha 0..1
    float diffuse = 0.8f;                        // dif
    float ambient = 0.6f;                        // amb
    float emissive = 0.0f;                       // emi
    float specular = 0.0f;                       // spc
    float power = 5.0f;                          // power
    std::string texture;                         // tex, as written (relative to the file)
};

struct MqoPoint {
    float x, y, z;
};

struct MqoTriangle {
    int32_t vertex[3];  // indices into MqoMesh::vertices
    float uv[3][2];     // texture coordinates, v down from the image's top (0 when absent)
    int32_t material;   // index into MqoMesh::materials, -1 for none
    int32_t object;     // index into MqoMesh::objects
};

struct MqoObject {
    std::string name;
    float facetDeg = 59.5f;  // faces meeting at a smaller angle are shaded smoothly
    bool smooth = true;      // shading 1 (smooth) or 0 (flat)
};

struct MqoMesh {
    bool fault = false;
    std::vector<MqoMaterial> materials;
    std::vector<MqoObject> objects;
    std::vector<MqoPoint> vertices;  // all objects' vertices, object after object
    std::vector<MqoTriangle> triangles;
};

// Parses the whole text of a model file.
MqoMesh mqoParse(std::string_view text);
// Reads and parses a file; a file that cannot be read, or one larger than 64 MiB, is a fault.
MqoMesh mqoReadFile(const char* path);
