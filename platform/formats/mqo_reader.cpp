// Metasequoia text model reader: line by line over a string_view, numbers through
// std::from_chars, every count and index checked before use.
#include "platform/formats/mqo_reader.h"

#include "platform/kit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int32_t kMaxPolygonSides = 1024;
constexpr int32_t kMaxMaterials = 65536;
constexpr long kMaxFileBytes = 64L * 1024 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The text, cut into trimmed lines.
struct LineReader {
    std::string_view text;
    std::size_t pos = 0;
};

// The next line that is not blank; false at the end of the text.
bool nextLine(LineReader& reader, std::string_view& line) {
    while (reader.pos < reader.text.size()) {
        std::size_t end = reader.text.find('\n', reader.pos);
        if (end == std::string_view::npos) end = reader.text.size();
        line = trim(reader.text.substr(reader.pos, end - reader.pos));
        reader.pos = end + 1;
        if (!line.empty()) return true;
    }
    return false;
}

// A cursor over one line.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;
};

void skipBlanks(Cursor& c) {
    while (c.i < c.s.size() && isBlank(c.s[c.i])) ++c.i;
}

bool atEnd(Cursor& c) {
    skipBlanks(c);
    return c.i >= c.s.size();
}

bool accept(Cursor& c, char ch) {
    skipBlanks(c);
    if (c.i < c.s.size() && c.s[c.i] == ch) {
        ++c.i;
        return true;
    }
    return false;
}

// A run of letters, digits and underscores.
std::string_view word(Cursor& c) {
    skipBlanks(c);
    const std::size_t start = c.i;
    while (c.i < c.s.size()) {
        const char ch = c.s[c.i];
        const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                            (ch >= '0' && ch <= '9') || ch == '_';
        if (!letter) break;
        ++c.i;
    }
    return c.s.substr(start, c.i - start);
}

bool readFloat(Cursor& c, float& out) {
    skipBlanks(c);
    const char* first = c.s.data() + c.i;
    const char* last = c.s.data() + c.s.size();
    const auto [ptr, ec] = std::from_chars(first, last, out);
    if (ec != std::errc() || !std::isfinite(out)) return false;
    c.i += static_cast<std::size_t>(ptr - first);
    return true;
}

bool readInt(Cursor& c, int32_t& out) {
    skipBlanks(c);
    const char* first = c.s.data() + c.i;
    const char* last = c.s.data() + c.s.size();
    const auto [ptr, ec] = std::from_chars(first, last, out);
    if (ec != std::errc()) return false;
    c.i += static_cast<std::size_t>(ptr - first);
    return true;
}

// A double-quoted text (no escapes in this format).
bool readQuoted(Cursor& c, std::string_view& out) {
    if (!accept(c, '"')) return false;
    const std::size_t end = c.s.find('"', c.i);
    if (end == std::string_view::npos) return false;
    out = c.s.substr(c.i, end - c.i);
    c.i = end + 1;
    return true;
}

// The text between the parentheses of a `key(...)` attribute, quoted text kept whole.
bool readArguments(Cursor& c, std::string_view& out) {
    if (!accept(c, '(')) return false;
    const std::size_t start = c.i;
    bool quoted = false;
    for (; c.i < c.s.size(); ++c.i) {
        const char ch = c.s[c.i];
        if (ch == '"') quoted = !quoted;
        if (ch == ')' && !quoted) {
            out = c.s.substr(start, c.i - start);
            ++c.i;
            return true;
        }
    }
    return false;
}

// Exactly `count` floats and nothing else.
bool floatsExactly(std::string_view args, float* out, int count) {
    Cursor c{args};
    for (int k = 0; k < count; ++k)
        if (!readFloat(c, out[k])) return false;
    return atEnd(c);
}

// A chunk header "<words> <count> {" : reads the count.
bool chunkCount(Cursor& c, int32_t& count) {
    if (!readInt(c, count) || count < 0) return false;
    return accept(c, '{') && atEnd(c);
}

// Skips the body of a chunk whose header line has been read (nested chunks included).
bool skipChunk(LineReader& reader) {
    int depth = 1;
    std::string_view line;
    while (nextLine(reader, line)) {
        if (line == "}") {
            if (--depth == 0) return true;
        } else if (line.back() == '{') {
            ++depth;
        }
    }
    return false;
}

bool parseMaterialLine(std::string_view line, MqoMaterial& m) {
    Cursor c{line};
    std::string_view name;
    if (!readQuoted(c, name)) return false;
    while (!atEnd(c)) {
        const std::string_view key = word(c);
        std::string_view args;
        if (key.empty() || !readArguments(c, args)) return false;
        bool ok = true;
        if (key == "col") {
            ok = floatsExactly(args, m.colour, 4);
        } else if (key == "dif") {
            ok = floatsExactly(args, &m.diffuse, 1);
        } else if (key == "amb") {
            ok = floatsExactly(args, &m.ambient, 1);
        } else if (key == "emi") {
            ok = floatsExactly(args, &m.emissive, 1);
        } else if (key == "spc") {
            ok = floatsExactly(args, &m.specular, 1);
        } else if (key == "power") {
            ok = floatsExactly(args, &m.power, 1);
        } else if (key == "tex") {
            Cursor a{args};
            std::string_view path;
            ok = readQuoted(a, path) && atEnd(a);
            if (ok) m.texture.assign(path);
        }
        // Other attributes (shader, vcol, aplane, bump, uid, ...) are not drawn.
        if (!ok) return false;
    }
    return true;
}

bool parseMaterials(LineReader& reader, Cursor& header, MqoMesh& mesh) {
    int32_t count = 0;
    if (!chunkCount(header, count) || count > kMaxMaterials) return false;
    std::string_view line;
    for (int32_t k = 0; k < count; ++k) {
        if (!nextLine(reader, line)) return false;
        MqoMaterial m;
        if (!parseMaterialLine(line, m)) return false;
        mesh.materials.push_back(std::move(m));
    }
    return nextLine(reader, line) && line == "}";
}

// The most vertices or triangles the rest of the text can give: a vertex line holds at least
// six characters, and so does each triangle of a face line.
std::size_t itemsLeftAtMost(const LineReader& reader) {
    return (reader.text.size() - std::min(reader.pos, reader.text.size())) / 6;
}

bool parseVertices(LineReader& reader, Cursor& header, MqoMesh& mesh, int32_t& objectVertices) {
    int32_t count = 0;
    if (!chunkCount(header, count) || static_cast<std::size_t>(count) > kModelVerticesAtMost - mesh.vertices.size())
        return false;
    // A count the text cannot hold fails below without a large reservation.
    mesh.vertices.reserve(mesh.vertices.size() + std::min<std::size_t>(count, itemsLeftAtMost(reader)));
    std::string_view line;
    for (int32_t k = 0; k < count; ++k) {
        if (!nextLine(reader, line)) return false;
        float xyz[3];
        if (!floatsExactly(line, xyz, 3)) return false;
        mesh.vertices.push_back({xyz[0], xyz[1], xyz[2]});
    }
    objectVertices += count;
    return nextLine(reader, line) && line == "}";
}

bool parseFaceLine(std::string_view line, int32_t firstVertex, int32_t vertexCount,
                   int32_t object, MqoMesh& mesh) {
    Cursor c{line};
    int32_t sides = 0;
    if (!readInt(c, sides) || sides < 1 || sides > kMaxPolygonSides) return false;
    // Only the polygon's own corners are cleared: clearing room for the largest polygon on
    // every face line cost the Moon's model 3 ms of each start.
    int32_t index[kMaxPolygonSides];
    float uv[kMaxPolygonSides][2];
    std::fill_n(&uv[0][0], 2 * sides, 0.0f);
    bool haveVertices = false;
    int32_t material = -1;
    while (!atEnd(c)) {
        const std::string_view key = word(c);
        std::string_view args;
        if (key.empty() || !readArguments(c, args)) return false;
        Cursor a{args};
        if (key == "V") {
            for (int32_t k = 0; k < sides; ++k) {
                if (!readInt(a, index[k]) || index[k] < 0 || index[k] >= vertexCount)
                    return false;
            }
            if (!atEnd(a)) return false;
            haveVertices = true;
        } else if (key == "M") {
            if (!readInt(a, material) || !atEnd(a)) return false;
            if (material < -1 || material >= static_cast<int32_t>(mesh.materials.size()))
                return false;
        } else if (key == "UV") {
            for (int32_t k = 0; k < sides; ++k) {
                if (!readFloat(a, uv[k][0]) || !readFloat(a, uv[k][1])) return false;
            }
            if (!atEnd(a)) return false;
        }
        // COL, CRS and other per-face attributes are not drawn.
    }
    if (!haveVertices) return false;
    if (sides > 2 && static_cast<std::size_t>(sides - 2) > kModelTrianglesAtMost - mesh.triangles.size()) return false;
    // Points and lines have no surface; polygons become fans of triangles.
    for (int32_t k = 1; k + 1 < sides; ++k) {
        MqoTriangle t{};
        const int32_t corner[3] = {0, k, k + 1};
        for (int j = 0; j < 3; ++j) {
            t.vertex[j] = firstVertex + index[corner[j]];
            t.uv[j][0] = uv[corner[j]][0];
            t.uv[j][1] = uv[corner[j]][1];
        }
        t.material = material;
        t.object = object;
        mesh.triangles.push_back(t);
    }
    return true;
}

bool parseFaces(LineReader& reader, Cursor& header, MqoMesh& mesh, int32_t firstVertex,
                int32_t vertexCount, int32_t object) {
    int32_t count = 0;
    if (!chunkCount(header, count)) return false;
    // Room for a quad's two triangles a face, the usual most, however large the count.
    mesh.triangles.reserve(std::min(kModelTrianglesAtMost,
                                    mesh.triangles.size() + std::min<std::size_t>(2 * static_cast<std::size_t>(count),
                                                                                  itemsLeftAtMost(reader))));
    std::string_view line;
    for (int32_t k = 0; k < count; ++k) {
        if (!nextLine(reader, line)) return false;
        if (!parseFaceLine(line, firstVertex, vertexCount, object, mesh)) return false;
    }
    return nextLine(reader, line) && line == "}";
}

bool parseObject(LineReader& reader, Cursor& header, MqoMesh& mesh) {
    std::string_view name;
    if (!readQuoted(header, name) || !accept(header, '{') || !atEnd(header)) return false;
    if (mesh.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return false;
    const int32_t object = static_cast<int32_t>(mesh.objects.size());
    mesh.objects.push_back(MqoObject{std::string(name)});
    const int32_t firstVertex = static_cast<int32_t>(mesh.vertices.size());
    int32_t vertexCount = 0;
    bool haveVertices = false;
    std::string_view line;
    while (nextLine(reader, line)) {
        if (line == "}") return true;
        Cursor c{line};
        const std::string_view key = word(c);
        if (key == "vertex") {
            if (haveVertices) return false;
            haveVertices = true;
            if (!parseVertices(reader, c, mesh, vertexCount)) return false;
        } else if (key == "face") {
            if (!parseFaces(reader, c, mesh, firstVertex, vertexCount, object)) return false;
        } else if (key == "facet") {
            float facet = 0.0f;
            if (!readFloat(c, facet) || !atEnd(c)) return false;
            mesh.objects[object].facetDeg = facet;
        } else if (key == "shading") {
            int32_t shading = 0;
            if (!readInt(c, shading) || !atEnd(c)) return false;
            mesh.objects[object].smooth = shading != 0;
        } else if (key == "BVertex") {
            return false;  // binary vertex data is outside the text subset
        } else if (line.back() == '{') {
            if (!skipChunk(reader)) return false;
        }
        // Other object settings (depth, folding, scale, rotation, colour, ...) are not used.
    }
    return false;
}

bool parseDocument(std::string_view text, MqoMesh& mesh) {
    LineReader reader{text};
    std::string_view line;
    if (!nextLine(reader, line) || line != "Metasequoia Document") return false;
    if (!nextLine(reader, line) || line.substr(0, 16) != "Format Text Ver ") return false;
    while (nextLine(reader, line)) {
        if (line == "Eof") return true;
        if (line == "}") return false;
        Cursor c{line};
        const std::string_view key = word(c);
        if (key == "Material") {
            if (!parseMaterials(reader, c, mesh)) return false;
        } else if (key == "Object") {
            if (!parseObject(reader, c, mesh)) return false;
        } else if (line.back() == '{') {
            if (!skipChunk(reader)) return false;
        }
        // Single-line settings (IncludeXml, TrialNoise, ...) are not used.
    }
    return false;  // ended without "Eof": truncated
}

}  // namespace

MqoMesh mqoParse(std::string_view text) {
    MqoMesh mesh;
    if (!parseDocument(text, mesh)) {
        mesh = MqoMesh{};
        mesh.fault = true;
    }
    return mesh;
}

MqoMesh mqoReadFile(const char* path) {
    MqoMesh faulty;
    faulty.fault = true;
    std::vector<unsigned char> bytes;
    if (!kitReadFile(path, bytes, static_cast<std::size_t>(kMaxFileBytes))) return faulty;
    return mqoParse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
