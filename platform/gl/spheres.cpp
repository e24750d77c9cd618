// Spheres and 3D lines of the window kit, both batched. A sphere is drawn as an impostor:
// one point, a screen square shaded as a lit ball, never less than 1.5 pixels across so
// that the faintest stars stay visible without multisampling, and at most as wide as the
// renderer's largest point (255 pixels on Mesa); its edge is smoothed over half a pixel.
// Points cost the software renderer less than quads, and stars are a few pixels wide. The
// shading works from the pixel's window position, not from a sprite coordinate, so the
// point may be a sprite (core profile) or a square of whole pixels (SdlKit::wholePixelPoints).
// A filled sphere whose radius is at most 1.5 window pixels has no room to show its shading:
// it is drawn as a plain disc in the mean colour of the lit ball, which spares the software
// renderer the lighting of every pixel of nearly every star. Plain discs reach the renderer
// in order of its tiles (see sortByTile).
// Spheres and lines test the depth of what was drawn before them; spheres also write it (at
// their nearest point), lines do not, so later spheres are drawn over them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/gl/kit_state.h"

namespace {

// The largest radius, in window pixels, drawn as a plain disc.
constexpr float kPlainDiscRadiusPx = 1.5f;

// Where a sprite lands: its centre and radius in target pixels, its depth at the ball's
// nearest point, and its size, never less than 1.5 window pixels across.
const char* const kSpriteSource = R"(#version 330 core
layout(location = 0) in vec4 aCentreRadius;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec4 aSpecular;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec2 uViewport;
uniform float uMaxRadius;
uniform float uPixelScale;  // target pixels per window pixel
uniform bool uWholePixelPoints;
// False behind the eye, where the sprite is clipped away.
bool placeSprite(out vec2 centrePx, out float radiusPx) {
    vec4 centre = uView * vec4(aCentreRadius.xyz, 1.0);
    float radius = aCentreRadius.w;
    centrePx = vec2(0.0);
    radiusPx = 0.0;
    if (centre.z <= 0.0) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return false;
    }
    vec4 clip = uProjection * centre;
    centrePx = (clip.xy / clip.w * 0.5 + 0.5) * uViewport;
    radiusPx = clamp(radius * uProjection[1][1] * 0.5 * uViewport.y / centre.z, 0.75 * uPixelScale, uMaxRadius);
    vec4 front = uProjection * vec4(centre.xy, max(centre.z - radius, centre.z * 0.5), 1.0);
    float depth = clamp(front.z / front.w, -1.0, 1.0);
    gl_Position = vec4(centrePx / uViewport * 2.0 - 1.0, depth, 1.0);
    // The disc and its half-pixel fade reach R = r + 0.5 from the centre. A sprite is that
    // square exactly. A point of whole pixels covers the w columns whose centres lie nearest
    // the point's centre (for an odd w, the centre's own pixel and (w - 1) / 2 either side;
    // for an even w, w / 2 either side of the nearest pixel corner), and likewise the rows.
    // The pixel centres strictly within R of the disc's lie in an open span 2R wide, at most
    // ceil(2R) of them, and they are those nearest the centre: w = ceil(2r + 1) covers the
    // whole fade. A star of radius 1.2 pixels is thus a square of 4 pixels, not 5, and
    // crosses fewer of the renderer's 4 x 4 blocks; the pixels left out are all outside it.
    gl_PointSize = uWholePixelPoints ? ceil(2.0 * radiusPx + 1.0) : 2.0 * radiusPx + 1.0;
    return true;
}
)";

const char* const kSphereVertex = R"(
flat out vec2 vCentre;
flat out float vRadius;
flat out vec4 vDiffuse;
flat out vec3 vSpecular;
void main() {
    if (!placeSprite(vCentre, vRadius)) return;
    vDiffuse = aDiffuse;
    vSpecular = aSpecular.rgb;
}
)";

const char* const kSphereFragment = R"(#version 330 core
flat in vec2 vCentre;
flat in float vRadius;
flat in vec4 vDiffuse;
flat in vec3 vSpecular;
uniform vec3 uLightView;
uniform vec3 uHalfway;
out vec4 fragColour;
void main() {
    vec2 offset = gl_FragCoord.xy - vCentre;
    float distance = length(offset);
    float cover = clamp(vRadius + 0.5 - distance, 0.0, 1.0);
    if (vDiffuse.a < 0.5) cover *= clamp(1.5 - abs(distance - vRadius + 0.5), 0.0, 1.0);  // wire
    if (cover <= 0.0) discard;
    vec2 p = offset / vRadius;
    float p2 = dot(p, p);
    if (p2 > 1.0) {
        p /= sqrt(p2);
        p2 = 1.0;
    }
    vec3 normal = vec3(p, -sqrt(1.0 - p2));       // view space: the eye looks along +z
    vec3 toLight = -uLightView;
    float diffuse = max(dot(normal, toLight), 0.0);
    // Blinn highlight towards the eye, to the 16th power by squaring.
    float specular = max(dot(normal, uHalfway), 0.0);
    specular *= specular;
    specular *= specular;
    specular *= specular;
    specular *= specular;
    vec3 colour = vDiffuse.rgb * (0.6 + 0.4 * diffuse) + vSpecular * specular * 0.5;
    fragColour = vec4(min(colour, vec3(1.0)), cover);
}
)";

// The plain disc: the lit ball's colour averaged over its face (uMeanLight and uMeanShine,
// worked out for the frame's light), with the same smooth edge.
const char* const kPlainDiscVertex = R"(
uniform float uMeanLight;
uniform float uMeanShine;
flat out vec3 vDisc;  // centre and outer radius of the fade, target pixels
flat out vec3 vColour;
void main() {
    vec2 centrePx;
    float radiusPx;
    if (!placeSprite(centrePx, radiusPx)) return;
    vDisc = vec3(centrePx, radiusPx + 0.5);
    vColour = min(aDiffuse.rgb * uMeanLight + aSpecular.rgb * uMeanShine, vec3(1.0));
}
)";

const char* const kPlainDiscFragment = R"(#version 330 core
flat in vec3 vDisc;
flat in vec3 vColour;
out vec4 fragColour;
void main() {
    float cover = clamp(vDisc.z - distance(gl_FragCoord.xy, vDisc.xy), 0.0, 1.0);
    if (cover <= 0.0) discard;
    fragColour = vec4(vColour, cover);
}
)";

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

struct SphereInstance {
    float x, y, z, radius;
    SdlColour diffuse;  // alpha 255 filled, 0 wire
    SdlColour specular;
};

// One corner of a line's quad; six make the line.
struct LineVertex {
    float from[3];
    float to[3];
    float corner[2];
    SdlColour colour;
};

// A sprite program and where its settings go; the lighting's own are -1 where unused.
struct SpriteProgram {
    GLuint program = 0;
    GLint uView = -1, uProjection = -1, uViewport = -1, uMaxRadius = -1, uPixelScale = -1, uWholePixelPoints = -1;
    GLint uLightView = -1, uHalfway = -1, uMeanLight = -1, uMeanShine = -1;
};

// A line program and where its settings go; uSmooth is the quad's own, uBeyondPx the wide
// line's, -1 in the other.
struct LineProgram {
    GLuint program = 0;
    GLint uViewProjection = -1, uViewport = -1, uPixelScale = -1, uSmooth = -1, uBeyondPx = -1;
};

struct SphereState {
    SpriteProgram lit, plain;
    GLuint sphereVao = 0, sphereVbo = 0;
    float maxRadius = 63.0f;
    LineProgram quadLines, wideLines;
    GLuint lineVao = 0, lineVbo = 0;
    bool wideBatch = false;  // the batch holds two corners a line, not six
    std::vector<SphereInstance> spheres, plainDiscs, sorted;
    std::vector<int> plainTiles, tileStarts;
    std::vector<LineVertex> lines;
    // The mean light on a ball's face and the light they were worked out for.
    glm::vec3 meanFor{0.0f};
    float meanLight = 1.0f, meanShine = 0.0f;
};

SphereState& state() {
    static SphereState s;
    return s;
}

bool buildSpriteProgram(const char* name, const char* vertexMain, const char* fragment, SpriteProgram& p) {
    const std::string vertex = std::string(kSpriteSource) + vertexMain;
    p.program = sdlBuildProgram(name, vertex.c_str(), fragment);
    if (p.program == 0) return false;
    const auto at = [&](const char* uniform) { return glGetUniformLocation(p.program, uniform); };
    p.uView = at("uView");
    p.uProjection = at("uProjection");
    p.uViewport = at("uViewport");
    p.uMaxRadius = at("uMaxRadius");
    p.uPixelScale = at("uPixelScale");
    p.uWholePixelPoints = at("uWholePixelPoints");
    p.uLightView = at("uLightView");
    p.uHalfway = at("uHalfway");
    p.uMeanLight = at("uMeanLight");
    p.uMeanShine = at("uMeanShine");
    return true;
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

bool sdlSpheresInit() {
    SphereState& s = state();
    if (!buildSpriteProgram("spheres", kSphereVertex, kSphereFragment, s.lit) ||
        !buildSpriteProgram("plain discs", kPlainDiscVertex, kPlainDiscFragment, s.plain) ||
        !buildLineProgram("lines", kLineVertex, kLineFragment, s.quadLines) ||
        !buildLineProgram("wide lines", kWideLineVertex, kWideLineFragment, s.wideLines))
        return false;
    // The widest point, as an odd whole number of pixels: both kinds of point then reach
    // a sphere of the largest radius in full. A compatibility context states the width of
    // points without smoothing apart from that of smooth ones.
    GLfloat pointSizes[2] = {1.0f, 127.0f};
    glGetFloatv(sdlKit().wholePixelPoints ? GL_ALIASED_POINT_SIZE_RANGE : GL_POINT_SIZE_RANGE, pointSizes);
    s.maxRadius = std::max(std::floor((pointSizes[1] - 1.0f) * 0.5f), 1.0f);

    glGenVertexArrays(1, &s.sphereVao);
    glGenBuffers(1, &s.sphereVbo);
    glBindVertexArray(s.sphereVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.sphereVbo);
    const GLsizei stride = sizeof(SphereInstance);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SphereInstance, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(SphereInstance, diffuse)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(SphereInstance, specular)));

    glGenVertexArrays(1, &s.lineVao);
    glGenBuffers(1, &s.lineVbo);
    glBindVertexArray(s.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.lineVbo);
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
    s.plainDiscs.reserve(20000);
    s.plainTiles.reserve(20000);
    return true;
}

void sdlSpheresShutdown() {
    SphereState& s = state();
    for (GLuint program : {s.lit.program, s.plain.program, s.quadLines.program, s.wideLines.program})
        if (program != 0) glDeleteProgram(program);
    for (GLuint vao : {s.sphereVao, s.lineVao})
        if (vao != 0) glDeleteVertexArrays(1, &vao);
    for (GLuint vbo : {s.sphereVbo, s.lineVbo})
        if (vbo != 0) glDeleteBuffers(1, &vbo);
    s = SphereState{};
}

namespace {

// The mean over a ball's visible face of the lit shading's two terms, 0.6 + 0.4 diffuse and
// half the highlight, for the view-space light `lightView` and halfway vector `halfway`:
// the face sampled at the centres of equal areas, rings by angles.
void meanLightOnFace(glm::vec3 lightView, glm::vec3 halfway, float& meanLight, float& meanShine) {
    constexpr int kRings = 24, kAngles = 48;
    double diffuseSum = 0.0, shineSum = 0.0;
    for (int i = 0; i < kRings; ++i) {
        const double r = std::sqrt((i + 0.5) / kRings);
        for (int j = 0; j < kAngles; ++j) {
            const double a = glm::two_pi<double>() * (j + 0.5) / kAngles;
            const glm::dvec3 normal{r * std::cos(a), r * std::sin(a), -std::sqrt(1.0 - r * r)};
            diffuseSum += std::max(glm::dot(normal, -glm::dvec3(lightView)), 0.0);
            shineSum += std::pow(std::max(glm::dot(normal, glm::dvec3(halfway)), 0.0), 16.0);
        }
    }
    const double samples = kRings * kAngles;
    meanLight = static_cast<float>(0.6 + 0.4 * diffuseSum / samples);
    meanShine = static_cast<float>(0.5 * shineSum / samples);
}

// Puts the plain discs in order of their tiles (a counting sort, which keeps the order of
// drawing within a tile), so that the renderer finds each tile's discs side by side instead
// of scattered over the frame's memory: thousands of faint stars cost it a cache miss each.
void sortByTile(SphereState& s) {
    const int tiles = *std::max_element(s.plainTiles.begin(), s.plainTiles.end()) + 1;
    s.tileStarts.assign(static_cast<std::size_t>(tiles) + 1, 0);
    for (int tile : s.plainTiles) ++s.tileStarts[static_cast<std::size_t>(tile) + 1];
    for (std::size_t t = 1; t < s.tileStarts.size(); ++t) s.tileStarts[t] += s.tileStarts[t - 1];
    s.sorted.resize(s.plainDiscs.size());
    for (std::size_t i = 0; i < s.plainDiscs.size(); ++i) {
        const std::size_t tile = static_cast<std::size_t>(s.plainTiles[i]);
        s.sorted[static_cast<std::size_t>(s.tileStarts[tile]++)] = s.plainDiscs[i];
    }
    s.plainDiscs.swap(s.sorted);
}

void drawSprites(const SpriteProgram& p, const std::vector<SphereInstance>& sprites) {
    if (sprites.empty()) return;
    const SdlKit& kit = sdlKit();
    const KitCameraState& camera = kit.camera;
    glUseProgram(p.program);
    glUniformMatrix4fv(p.uView, 1, GL_FALSE, &camera.view[0][0]);
    glUniformMatrix4fv(p.uProjection, 1, GL_FALSE, &camera.projection[0][0]);
    glUniform2f(p.uViewport, static_cast<float>(kit.targetWidth), static_cast<float>(kit.targetHeight));
    glUniform1f(p.uPixelScale, static_cast<float>(kit.pixelScale));
    glUniform1f(p.uMaxRadius, state().maxRadius);
    // With multisampling a point keeps its exact width, as a sprite does.
    glUniform1i(p.uWholePixelPoints, kit.wholePixelPoints && kit.targetSamples == 0 ? 1 : 0);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites.size() * sizeof(SphereInstance)), sprites.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(sprites.size()));
}

}  // namespace

void sdlSpheresFlush() {
    SphereState& s = state();
    if (s.spheres.empty() && s.plainDiscs.empty()) return;
    sdlKeptLayerWriteDepth();
    const KitCameraState& camera = sdlKit().camera;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_PROGRAM_POINT_SIZE);
    const glm::vec3 lightView = glm::mat3(camera.view) * camera.lightDirection;
    const glm::vec3 halfway = glm::normalize(-lightView + glm::vec3(0.0f, 0.0f, -1.0f) + glm::vec3(0.0f, 0.0f, -1e-6f));
    glBindVertexArray(s.sphereVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.sphereVbo);
    if (!s.plainDiscs.empty()) {
        if (lightView != s.meanFor) {
            meanLightOnFace(lightView, halfway, s.meanLight, s.meanShine);
            s.meanFor = lightView;
        }
        sortByTile(s);
        glUseProgram(s.plain.program);
        glUniform1f(s.plain.uMeanLight, s.meanLight);
        glUniform1f(s.plain.uMeanShine, s.meanShine);
        drawSprites(s.plain, s.plainDiscs);
    }
    if (!s.spheres.empty()) {
        glUseProgram(s.lit.program);
        glUniform3f(s.lit.uLightView, lightView.x, lightView.y, lightView.z);
        glUniform3f(s.lit.uHalfway, halfway.x, halfway.y, halfway.z);
        drawSprites(s.lit, s.spheres);
    }
    glBindVertexArray(0);
    s.spheres.clear();
    s.plainDiscs.clear();
    s.plainTiles.clear();
}

void sdlLinesFlush() {
    SphereState& s = state();
    if (s.lines.empty()) return;
    sdlKeptLayerWriteDepth();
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
    glBindVertexArray(s.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.lineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.lines.size() * sizeof(LineVertex)), s.lines.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(s.wideBatch ? GL_LINES : GL_TRIANGLES, 0, static_cast<GLsizei>(s.lines.size()));
    glBindVertexArray(0);
    s.lines.clear();
}

namespace {

// Where a sphere's sprite lands in the window, worked out once for the checks below.
struct SpriteSpot {
    bool inFront;    // the centre lies in front of the eye; nothing is drawn otherwise
    float xPx, yPx;  // the centre, window pixels from the top left
    float radiusPx;  // window pixels, before the shader's least and largest sizes
};

SpriteSpot spriteSpot(const KitCameraState& camera, KitVec3 centre, float radiusWorld) {
    const glm::vec4 c = camera.viewProjection * glm::vec4(centre.x, centre.y, centre.z, 1.0f);
    if (!(c.w > 0.0f)) return {false, 0.0f, 0.0f, 0.0f};
    const float w = static_cast<float>(camera.viewportWidth), h = static_cast<float>(camera.viewportHeight);
    return {true, (c.x / c.w + 1.0f) * 0.5f * w, (1.0f - c.y / c.w) * 0.5f * h,
            radiusWorld * camera.projection[1][1] * 0.5f * h / c.w};
}

// Whether the window pixels a sprite may cover (the shader's size, with a margin) touch
// held-back 2D; never when its centre is behind the eye, where the shader draws nothing.
// How far from its centre a sprite may cover window pixels: the shader's size, with a margin.
float spriteReachPx(const SpriteSpot& spot) {
    return std::min(std::max(spot.radiusPx, 0.75f), state().maxRadius) + 2.0f;
}

bool spriteMeetsHeldFlat(const SpriteSpot& spot) {
    if (!spot.inFront) return false;
    const float reach = spriteReachPx(spot);
    return sdlMeetsHeldFlat(spot.xPx - reach, spot.yPx - reach, spot.xPx + reach, spot.yPx + reach);
}

// The renderer's tile a sprite's centre falls in, counted along the rows of the target; the
// last number for a centre behind the eye or off the target.
int spriteTile(const SdlKit& kit, const SpriteSpot& spot) {
    const int columns = (kit.targetWidth + kSdlRendererTilePx - 1) / kSdlRendererTilePx;
    const int rows = (kit.targetHeight + kSdlRendererTilePx - 1) / kSdlRendererTilePx;
    const float scale = static_cast<float>(kit.pixelScale);
    const float x = spot.xPx * scale, y = spot.yPx * scale;
    if (!spot.inFront || !(x >= 0.0f && y >= 0.0f && x < static_cast<float>(kit.targetWidth) &&
                           y < static_cast<float>(kit.targetHeight)))
        return columns * rows;
    return static_cast<int>(y) / kSdlRendererTilePx * columns + static_cast<int>(x) / kSdlRendererTilePx;
}

// The window depth a sprite is drawn at, that of its ball's nearest point, as the shader
// works it out.
float spriteDepth(const KitCameraState& camera, KitVec3 centre, float radiusWorld) {
    const glm::vec4 c = camera.view * glm::vec4(centre.x, centre.y, centre.z, 1.0f);
    const glm::vec4 front = camera.projection * glm::vec4(c.x, c.y, std::max(c.z - radiusWorld, c.z * 0.5f), 1.0f);
    return std::clamp(front.z / front.w, -1.0f, 1.0f) * 0.5f + 0.5f;
}

// A line's ends in window pixels and window depths; false when an end lies behind the near
// plane, where the visible part is found only by the shader.
struct LineEnds {
    bool inFront;
    float ax, ay, bx, by;
    float depthA, depthB;
};

LineEnds lineEnds(const KitCameraState& camera, KitVec3 from, KitVec3 to) {
    const glm::vec4 a = camera.viewProjection * glm::vec4(from.x, from.y, from.z, 1.0f);
    const glm::vec4 b = camera.viewProjection * glm::vec4(to.x, to.y, to.z, 1.0f);
    if (!(a.z + a.w > 0.0f && b.z + b.w > 0.0f && a.w > 0.0f && b.w > 0.0f)) return {false, 0, 0, 0, 0, 0, 0};
    const float w = static_cast<float>(camera.viewportWidth), h = static_cast<float>(camera.viewportHeight);
    return {true,
            (a.x / a.w + 1.0f) * 0.5f * w,
            (1.0f - a.y / a.w) * 0.5f * h,
            (b.x / b.w + 1.0f) * 0.5f * w,
            (1.0f - b.y / b.w) * 0.5f * h,
            a.z / a.w * 0.5f + 0.5f,
            b.z / b.w * 0.5f + 0.5f};
}

// Tells a kept layer laid under the frame where a line's band may lie: in pieces of at most
// 16 pixels along the segment, each reaching 4 pixels either side and past its ends (the
// band and its run-on reach 3), at the farthest depth of the piece so reached. The depth of a
// flat shape changes linearly across the window.
void lineMeetsKeptLayer(const LineEnds& e) {
    if (!e.inFront) {
        sdlKeptLayerMeetsAll();
        return;
    }
    constexpr float kReachPx = 4.0f, kPiecePx = 16.0f;
    const float length = std::hypot(e.bx - e.ax, e.by - e.ay);
    if (!(length < 1e5f)) {
        sdlKeptLayerMeetsAll();
        return;
    }
    const int pieces = static_cast<int>(length / kPiecePx) + 1;
    const float beyond = length > 0.0f ? kReachPx / length : 0.0f;
    for (int i = 0; i < pieces; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(pieces);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(pieces);
        const float x0 = e.ax + (e.bx - e.ax) * t0, y0 = e.ay + (e.by - e.ay) * t0;
        const float x1 = e.ax + (e.bx - e.ax) * t1, y1 = e.ay + (e.by - e.ay) * t1;
        const float depth = std::max(e.depthA + (e.depthB - e.depthA) * (t0 - beyond),
                                     e.depthA + (e.depthB - e.depthA) * (t1 + beyond));
        sdlKeptLayerMeets(std::min(x0, x1) - kReachPx, std::min(y0, y1) - kReachPx, std::max(x0, x1) + kReachPx,
                          std::max(y0, y1) + kReachPx, std::min(depth, 1.0f));
    }
}

// Adds the window pixels a line's quad may cover to what the frame has drawn on: its ends'
// box with the quad's 3 pixels either side, or everything when an end lies behind the near
// plane.
void markLineDrawn(const LineEnds& e) {
    if (!e.inFront) {
        sdlMarkDrawnEverywhere();
        return;
    }
    sdlMarkDrawn(std::min(e.ax, e.bx) - 3.0f, std::min(e.ay, e.by) - 3.0f, std::max(e.ax, e.bx) + 3.0f,
                 std::max(e.ay, e.by) + 3.0f);
}

// Whether the window pixels a line's quad may cover touch held-back 2D: the cells along the
// segment, with a margin; always when an end lies behind the near plane.
bool lineMeetsHeldFlat(const LineEnds& e) {
    if (!e.inFront) return true;
    const float ax = e.ax, ay = e.ay, bx = e.bx, by = e.by;
    const float length = std::max(std::fabs(bx - ax), std::fabs(by - ay));
    if (!(length < 1e5f)) return true;
    // Boxes reaching 3 pixels either side, every 2 pixels along the segment, cover its quad.
    const int steps = static_cast<int>(length / 2.0f) + 1;
    for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const float x = ax + (bx - ax) * t, y = ay + (by - ay) * t;
        if (sdlMeetsHeldFlat(x - 3.0f, y - 3.0f, x + 3.0f, y + 3.0f)) return true;
    }
    return false;
}

}  // namespace

void kitDrawSphere(KitVec3 centre, float radiusWorld, int /*divisions: an impostor has none*/, uint32_t diffuse,
                   uint32_t specular, bool filled) {
    const SdlKit& kit = sdlKit();
    if (!kit.open || !(radiusWorld > 0.0f)) return;
    const SpriteSpot spot = spriteSpot(kit.camera, centre, radiusWorld);
    sdlBegin3D(SdlBatch::Spheres, kit.flatHeld && kit.pending == SdlBatch::Spheres && spriteMeetsHeldFlat(spot));
    if (spot.inFront) {
        const float reach = spriteReachPx(spot);
        sdlMarkDrawn(spot.xPx - reach, spot.yPx - reach, spot.xPx + reach, spot.yPx + reach);
        if (sdlKeptLayerLaid())
            sdlKeptLayerMeets(spot.xPx - reach, spot.yPx - reach, spot.xPx + reach, spot.yPx + reach,
                              spriteDepth(kit.camera, centre, radiusWorld));
    }
    SdlColour d = unpackColour(diffuse);
    d.a = filled ? 255 : 0;
    const SphereInstance sprite{centre.x, centre.y, centre.z, radiusWorld, d, unpackColour(specular)};
    SphereState& s = state();
    // A centre behind the eye draws nothing either way.
    if (filled && (!spot.inFront || spot.radiusPx <= kPlainDiscRadiusPx)) {
        s.plainDiscs.push_back(sprite);
        s.plainTiles.push_back(spriteTile(kit, spot));
    } else {
        s.spheres.push_back(sprite);
    }
}

void kitDrawLine3D(KitVec3 from, KitVec3 to, uint32_t colour) {
    const SdlKit& kit = sdlKit();
    if (!kit.open) return;
    const LineEnds ends = lineEnds(kit.camera, from, to);
    sdlBegin3D(SdlBatch::Lines, kit.flatHeld && kit.pending == SdlBatch::Lines && lineMeetsHeldFlat(ends));
    markLineDrawn(ends);
    if (sdlKeptLayerLaid()) lineMeetsKeptLayer(ends);
    const SdlColour c = unpackColour(colour);
    const auto corner = [&](float end, float side) {
        state().lines.push_back({{from.x, from.y, from.z}, {to.x, to.y, to.z}, {end, side}, c});
    };
    // A batch is of one kind: the target (and with it the smoothing) changes only between
    // frames, and a frame's batches are drawn before it ends.
    state().wideBatch = sdlSmoothEdges();
    if (state().wideBatch) {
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
