// libFuzzer target for the Metasequoia reader: any bytes must give a mesh or a fault,
// and a mesh that is not a fault must only refer to vertices and materials it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/formats/mqo_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const MqoMesh mesh = mqoParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (mesh.fault) {
        if (!mesh.vertices.empty() || !mesh.triangles.empty()) std::abort();
        return 0;
    }
    for (const MqoTriangle& t : mesh.triangles) {
        for (int32_t v : t.vertex)
            if (v < 0 || static_cast<std::size_t>(v) >= mesh.vertices.size()) std::abort();
        if (t.material < -1 || t.material >= static_cast<int32_t>(mesh.materials.size()))
            std::abort();
        if (t.object < 0 || static_cast<std::size_t>(t.object) >= mesh.objects.size()) std::abort();
    }
    return 0;
}
