// 3D lines of the window kit, batched: a band one window pixel wide across each projected
// segment, its edges smoothed in the shader (or by the samples of a multisampled target).
// Lines test the depth of what was drawn before them and do not write it, so that later
// spheres are drawn over them.
#include <cmath>
#include <cstddef>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "platform/gl/kit_state.h"
#include "platform/kit.h"

namespace {

// A line is a band across its projected segment, two window pixels wide, whose coverage
// falls off with the distance from the middle: what a pixel would see of a band one window
// pixel wide (full on the line, nothing one pixel away). The segment is first cut at the
// near plane, so that a line passing behind the eye keeps its visible part.
//
// With smoothing, the band is drawn as one wide line of the renderer (three pixels high, or
// wide, in the window), run on past both ends, each pixel working out its place across and
// along the segment from its window position. The software renderer draws that as one shape,
// where the two thin triangles of a quad both cross every 4 x 4 block of pixels along it, so
// that each block was shaded twice: the space view's figures went from 6.2 to 4.8 million
// instructions a frame, the pictures the same but for a few pixels one to three levels apart.
// Without smoothing (a multisampled target) the band is a quad with hard edges, and the
// samples smooth it.
const char* const kLineSegmentSource = R"(#version 330 core
layout(location = 0) in vec3 aFrom;
layout(location = 1) in vec3 aTo;
layout(location = 2) in vec2 aCorner;  // x: 0 at the start, 1 at the end; y: side -1 or +1
layout(location = 3) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform float uPixelScale;
// The segment's ends in clip coordinates, cut at the near plane, and its direction and
// length in target pixels; false when it lies wholly behind the near plane.
bool segment(out vec4 a, out vec4 b, out vec2 along, out float lengthPx) {
    a = uViewProjection * vec4(aFrom, 1.0);
    b = uViewProjection * vec4(aTo, 1.0);
    along = vec2(1.0, 0.0);
    lengthPx = 0.0;
    float da = a.z + a.w, db = b.z + b.w;  // distance in front of the near plane
    if (da < 0.0 && db < 0.0) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return false;
    }
    if (da < 0.0) a = mix(a, b, da / (da - db));
    if (db < 0.0) b = mix(b, a, db / (db - da));
    vec2 pa = a.xy / a.w * 0.5 * uViewport, pb = b.xy / b.w * 0.5 * uViewport;
    along = pb - pa;
    lengthPx = length(along);
    along = lengthPx > 1e-6 ? along / lengthPx : vec2(1.0, 0.0);
    return true;
}
// A clip position moved by `offset` target pixels on the screen.
vec4 shifted(vec4 clip, vec2 offset) {
    clip.xy += offset / (0.5 * uViewport) * clip.w;
    return clip;
}
)";

const char* const kLineVertex = R"(
uniform bool uSmooth;
noperspective out float vAcross;
flat out float vHalfWidth;
out vec4 vColour;
void main() {
    vec4 a, b;
    vec2 along;
    float lengthPx;
    if (!segment(a, b, along, lengthPx)) return;
    vec2 across = vec2(-along.y, along.x);
    vHalfWidth = 0.5 * uPixelScale;
    float reach = uSmooth ? vHalfWidth + 0.5 : vHalfWidth;
    gl_Position = shifted(aCorner.x < 0.5 ? a : b, across * aCorner.y * reach);
    vAcross = aCorner.y * reach;
    vColour = aColour;
}
)";

const char* const kLineFragment = R"(#version 330 core
noperspective in float vAcross;
flat in float vHalfWidth;
in vec4 vColour;
uniform bool uSmooth;
out vec4 fragColour;
void main() {
    float cover = uSmooth ? clamp(vHalfWidth + 0.5 - abs(vAcross), 0.0, 1.0) : 1.0;
    fragColour = vec4(vColour.rgb, vColour.a * cover);
}
)";

// The wide line: its ends are run on by `uBeyondPx` so that the renderer's line, whose ends
// are square to the x or y axis, holds the band's ends, which are square to the segment.
const char* const kWideLineVertex = R"(
uniform float uBeyondPx;
flat out vec4 vStartAlong;  // the start in window coordinates, and the direction
flat out float vLength;
flat out float vHalfWidth;
flat out vec4 vColour;
void main() {
    vec4 a, b;
    vec2 along;
    float lengthPx;
    if (!segment(a, b, along, lengthPx)) return;
    gl_Position = aCorner.x < 0.5 ? shifted(a, -along * uBeyondPx) : shifted(b, along * uBeyondPx);
    vStartAlong = vec4((a.xy / a.w * 0.5 + 0.5) * uViewport, along);
    vLength = lengthPx;
    vHalfWidth = 0.5 * uPixelScale;
    vColour = aColour;
}
)";

const char* const kWideLineFragment = R"(#version 330 core
flat in vec4 vStartAlong;
flat in float vLength;
flat in float vHalfWidth;
flat in vec4 vColour;
out vec4 fragColour;
void main() {
    vec2 offset = gl_FragCoord.xy - vStartAlong.xy;
    float along = dot(offset, vStartAlong.zw);
    float across = abs(dot(offset, vec2(-vStartAlong.w, vStartAlong.z)));
    float cover = along >= 0.0 && along <= vLength ? clamp(vHalfWidth + 0.5 - across, 0.0, 1.0) : 0.0;
    fragColour = vec4(vColour.rgb, vColour.a * cover);
}
)";

// One corner of a line's quad; six make the line.
struct LineVertex {
    float from[3];
    float to[3];
    float corner[2];
    SdlColour colour;
};

// A line program and where its settings go; uSmooth is the quad's own, uBeyondPx the wide
// line's, -1 in the other.
struct LineProgram {
    GLuint program = 0;
    GLint uViewProjection = -1, uViewport = -1, uPixelScale = -1, uSmooth = -1, uBeyondPx = -1;
};

struct LineState {
    LineProgram quadLines, wideLines;
    GLuint vao = 0, vbo = 0;
    bool wideBatch = false;  // the batch holds two corners a line, not six
    std::vector<LineVertex> lines;
};

LineState& lines() {
    static LineState s;
    return s;
}

bool buildLineProgram(const char* name, const char* vertexMain, const char* fragment, LineProgram& p) {
    const std::string vertex = std::string(kLineSegmentSource) + vertexMain;
    p.program = sdlBuildProgram(name, vertex.c_str(), fragment);
    if (p.program == 0) return false;
    const auto at = [&](const char* uniform) { return glGetUniformLocation(p.program, uniform); };
    p.uViewProjection = at("uViewProjection");
    p.uViewport = at("uViewport");
    p.uPixelScale = at("uPixelScale");
    p.uSmooth = at("uSmooth");
    p.uBeyondPx = at("uBeyondPx");
    return true;
}

}  // namespace

bool sdlLinesInit() {
    LineState& s = lines();
    if (!buildLineProgram("lines", kLineVertex, kLineFragment, s.quadLines) ||
        !buildLineProgram("wide lines", kWideLineVertex, kWideLineFragment, s.wideLines))
        return false;
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    const GLsizei lineStride = sizeof(LineVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, lineStride, reinterpret_cast<void*>(offsetof(LineVertex, from)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, lineStride, reinterpret_cast<void*>(offsetof(LineVertex, to)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, lineStride, reinterpret_cast<void*>(offsetof(LineVertex, corner)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, lineStride,
                          reinterpret_cast<void*>(offsetof(LineVertex, colour)));
    glBindVertexArray(0);
    return true;
}

void sdlLinesShutdown() {
    LineState& s = lines();
    for (GLuint program : {s.quadLines.program, s.wideLines.program})
        if (program != 0) glDeleteProgram(program);
    if (s.vao != 0) glDeleteVertexArrays(1, &s.vao);
    if (s.vbo != 0) glDeleteBuffers(1, &s.vbo);
    s = LineState{};
}

void sdlLinesFlush() {
    LineState& s = lines();
    if (s.lines.empty()) return;
    const SdlKit& kit = sdlKit();
    const KitCameraState& camera = kit.camera;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const LineProgram& p = s.wideBatch ? s.wideLines : s.quadLines;
    glUseProgram(p.program);
    glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, &camera.viewProjection[0][0]);
    glUniform2f(p.uViewport, static_cast<float>(kit.targetWidth), static_cast<float>(kit.targetHeight));
    glUniform1f(p.uPixelScale, static_cast<float>(kit.pixelScale));
    if (s.wideBatch) {
        // The band reaches half a window pixel and its fade either side of the middle; the
        // renderer's line, measured along the x or y axis, must hold it at any slope.
        const float reach = 0.5f * static_cast<float>(kit.pixelScale) + 0.5f;
        glUniform1f(p.uBeyondPx, reach + 1.0f);
        glLineWidth(std::ceil(2.0f * reach * glm::root_two<float>()));
    } else {
        glUniform1i(p.uSmooth, sdlSmoothEdges() ? 1 : 0);
    }
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.lines.size() * sizeof(LineVertex)), s.lines.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(s.wideBatch ? GL_LINES : GL_TRIANGLES, 0, static_cast<GLsizei>(s.lines.size()));
    glBindVertexArray(0);
    s.lines.clear();
}

void kitDrawLine3D(KitVec3 from, KitVec3 to, uint32_t colour) {
    const SdlKit& kit = sdlKit();
    if (!kit.open) return;
    sdlBegin(SdlBatch::Lines);
    const SdlColour c = unpackColour(colour);
    const auto corner = [&](float end, float side) {
        lines().lines.push_back({{from.x, from.y, from.z}, {to.x, to.y, to.z}, {end, side}, c});
    };
    // A batch is of one kind: the target (and with it the smoothing) changes only between
    // frames, and a frame's batches are drawn before it ends.
    lines().wideBatch = sdlSmoothEdges();
    if (lines().wideBatch) {
        corner(0.0f, 0.0f);
        corner(1.0f, 0.0f);
        return;
    }
    corner(0.0f, -1.0f);
    corner(1.0f, -1.0f);
    corner(1.0f, 1.0f);
    corner(0.0f, -1.0f);
    corner(1.0f, 1.0f);
    corner(0.0f, 1.0f);
}
