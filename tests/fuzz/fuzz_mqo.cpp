// libFuzzer target for model loading without a window: the Metasequoia reader and the
// drawn form built from what it gives (normals, merged vertices, material ranges) and its
// coarser forms. Any bytes must give a mesh or a fault; a mesh that is not a fault must only
// refer to vertices and materials it holds, stay within the model's bounds, and build into
// corners that each name a vertex, in ranges that cover them all once. Large inputs (run with
// -max_len up to the 64 MiB file limit and -timeout of a few seconds, seeded by
// bench/model_cases.py) find what costs too long or too much.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/formats/model_detail.h"
#include "platform/formats/model_geometry.h"
#include "platform/formats/mqo_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const MqoMesh mesh = mqoParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (mesh.fault) {
        if (!mesh.vertices.empty() || !mesh.triangles.empty()) std::abort();
        return 0;
    }
    if (mesh.vertices.size() > kModelVerticesAtMost || mesh.triangles.size() > kModelTrianglesAtMost) std::abort();
    for (const MqoTriangle& t : mesh.triangles) {
        for (int32_t v : t.vertex)
            if (v < 0 || static_cast<std::size_t>(v) >= mesh.vertices.size()) std::abort();
        if (t.material < -1 || t.material >= static_cast<int32_t>(mesh.materials.size()))
            std::abort();
        if (t.object < 0 || static_cast<std::size_t>(t.object) >= mesh.objects.size()) std::abort();
    }

    ModelGeometry geometry;
    buildModelGeometry(mesh, geometry);
    if (geometry.corners.size() != mesh.triangles.size() * 3) std::abort();
    for (uint32_t corner : geometry.corners)
        if (corner >= geometry.vertices.size()) std::abort();
    std::size_t covered = 0;
    int32_t previous = -1;
    for (const ModelRange& r : geometry.ranges) {
        if (r.firstCorner != covered || r.cornerCount == 0 || r.material <= previous ||
            r.material > static_cast<int32_t>(mesh.materials.size()))
            std::abort();
        covered += r.cornerCount;
        previous = r.material;
    }
    if (covered != geometry.corners.size()) std::abort();
    for (const ModelVertex& v : geometry.vertices) {
        const float length = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
        // A unit normal, or none for a face of no area; never a NaN that would blacken the face.
        if (!(std::fabs(length - 1.0f) < 1e-3f || length == 0.0f)) std::abort();
    }

    // The coarser forms: each fewer triangles than the one before, every corner naming a
    // vertex, every place finite.
    std::vector<ModelCoarseForm> forms;
    buildModelCoarseForms(geometry, forms);
    std::size_t finer = geometry.corners.size();
    for (const ModelCoarseForm& form : forms) {
        if (form.geometry.corners.empty() || form.geometry.corners.size() * 3 > finer * 2) std::abort();
        finer = form.geometry.corners.size();
        for (uint32_t corner : form.geometry.corners)
            if (corner >= form.geometry.vertices.size()) std::abort();
        for (const ModelVertex& v : form.geometry.vertices)
            for (float x : v.position)
                if (!std::isfinite(x)) std::abort();
    }
    return 0;
}
