// Spheres of the window kit, batched. A sphere is drawn as an impostor:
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
// Spheres test the depth of what was drawn before them and write it (at their nearest
// point); lines (gl/lines.cpp) test it and do not write it, so later spheres are drawn over
// them.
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

struct SphereInstance {
    float x, y, z, radius;
    SdlColour diffuse;  // alpha 255 filled, 0 wire
    SdlColour specular;
};

// A sprite program and where its settings go; the lighting's own are -1 where unused.
struct SpriteProgram {
    GLuint program = 0;
    GLint uView = -1, uProjection = -1, uViewport = -1, uMaxRadius = -1, uPixelScale = -1, uWholePixelPoints = -1;
    GLint uLightView = -1, uHalfway = -1, uMeanLight = -1, uMeanShine = -1;
};

struct SphereState {
    SpriteProgram lit, plain;
    GLuint sphereVao = 0, sphereVbo = 0;
    float maxRadius = 63.0f;
    std::vector<SphereInstance> spheres, plainDiscs, sorted;
    std::vector<int> plainTiles, tileStarts;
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

}  // namespace

bool sdlSpheresInit() {
    SphereState& s = state();
    if (!buildSpriteProgram("spheres", kSphereVertex, kSphereFragment, s.lit) ||
        !buildSpriteProgram("plain discs", kPlainDiscVertex, kPlainDiscFragment, s.plain))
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

    glBindVertexArray(0);
    s.plainDiscs.reserve(20000);
    s.plainTiles.reserve(20000);
    return true;
}

void sdlSpheresShutdown() {
    SphereState& s = state();
    for (GLuint program : {s.lit.program, s.plain.program})
        if (program != 0) glDeleteProgram(program);
    if (s.sphereVao != 0) glDeleteVertexArrays(1, &s.sphereVao);
    if (s.sphereVbo != 0) glDeleteBuffers(1, &s.sphereVbo);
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

}  // namespace

void kitDrawSphere(KitVec3 centre, float radiusWorld, int /*divisions: an impostor has none*/, uint32_t diffuse,
                   uint32_t specular, bool filled) {
    const SdlKit& kit = sdlKit();
    if (!kit.open || !(radiusWorld > 0.0f)) return;
    const SpriteSpot spot = spriteSpot(kit.camera, centre, radiusWorld);
    sdlBegin(SdlBatch::Spheres);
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
