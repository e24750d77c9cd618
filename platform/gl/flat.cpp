// The 2D batch of the window kit: textured, coloured triangles in window pixels (origin at
// the top-left, y down), gathered while texture and manner stay the same and drawn in one
// call. Rectangles, circles, images and text all come through here. Bands (the rings of
// circles) are drawn in a manner of their own, by a program that finds the coverage from the
// vertex's band parameters instead of a texture.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/gl/kit_state.h"

namespace {

// Turns window pixels into clip coordinates, turning y over because OpenGL's runs up: in a window
// of 1152 x 648, pixel (288, 162) gives 0.25 * 2 - 1 = -0.5 across and 1 - 0.5 = 0.5 up. Both
// programs use this source; for bands aUv carries the band parameters through unchanged.
const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// With uAlphaOnly the red channel scales only the alpha and the vertex gives the colour; otherwise
// texture and vertex colour are multiplied, so a white vertex leaves the texture's pixels as they
// are.
const char* const kFragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform bool uAlphaOnly;
out vec4 fragColour;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColour = uAlphaOnly ? vec4(vColour.rgb, vColour.a * t.r) : t * vColour;
}
)";

// A band: u runs across it in units of the width of its fades (0 in the middle, -v and v at
// its edges); the coverage is v - |u|, at most 1: a full middle and a fade one unit wide at
// either edge, or a peak below 1 where the band is narrower than two fades.
const char* const kBandFragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = vec4(vColour.rgb, vColour.a * clamp(vUv.y - abs(vUv.x), 0.0, 1.0));
}
)";

// The waiting vertices and the one manner they are all drawn in. The manner may change only while
// `vertices` is empty, or triangles already gathered would be drawn with the wrong texture or
// blending.
struct FlatState {
    GLuint program = 0;
    GLuint bandProgram = 0;
    // Uniform locations belong to one program, so the band program needs its own for uScreen.
    GLint uBandScreen = -1;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint nearest = 0;
    GLuint linear = 0;
    GLint uScreen = -1;
    GLint uTexture = -1;
    GLint uAlphaOnly = -1;
    std::vector<SdlFlatVertex> vertices;
    GLuint texture = 0;
    bool alphaOnly = false;
    bool bilinear = false;
    bool blend = true;
    bool band = false;
};

FlatState& flat() {
    static FlatState state;
    return state;
}

}  // namespace

bool sdlFlatInit() {
    FlatState& s = flat();
    s.program = sdlBuildProgram("2D", kVertexSource, kFragmentSource);
    if (s.program == 0) return false;
    s.uScreen = glGetUniformLocation(s.program, "uScreen");
    s.uTexture = glGetUniformLocation(s.program, "uTexture");
    s.uAlphaOnly = glGetUniformLocation(s.program, "uAlphaOnly");
    s.bandProgram = sdlBuildProgram("2D bands", kVertexSource, kBandFragmentSource);
    if (s.bandProgram == 0) return false;
    s.uBandScreen = glGetUniformLocation(s.bandProgram, "uScreen");
    // The vertex array records the buffer bound when each attribute pointer is set, so the buffer
    // must be bound before the pointers below.
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    const GLsizei stride = sizeof(SdlFlatVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SdlFlatVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SdlFlatVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(SdlFlatVertex, colour)));
    glBindVertexArray(0);
    // A sampler overrides the filter and wrap settings of the texture itself, so one texture can
    // be drawn either way without being changed.
    glGenSamplers(1, &s.nearest);
    glSamplerParameteri(s.nearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(s.nearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(s.nearest, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s.nearest, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenSamplers(1, &s.linear);
    glSamplerParameteri(s.linear, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(s.linear, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s.linear, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s.linear, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Room for 4096 quads of six vertices. Clearing a vector keeps its capacity, so batches up to
    // this size allocate nothing.
    s.vertices.reserve(6 * 4096);
    return true;
}

void sdlFlatShutdown() {
    FlatState& s = flat();
    if (s.program != 0) glDeleteProgram(s.program);
    if (s.bandProgram != 0) glDeleteProgram(s.bandProgram);
    if (s.vbo != 0) glDeleteBuffers(1, &s.vbo);
    if (s.vao != 0) glDeleteVertexArrays(1, &s.vao);
    if (s.nearest != 0) glDeleteSamplers(1, &s.nearest);
    if (s.linear != 0) glDeleteSamplers(1, &s.linear);
    // Drops vertices still waiting and sets every name to 0, so that a second call deletes nothing
    // and sdlFlatInit can start afresh.
    s = FlatState{};
}

void sdlFlatFlush() {
    FlatState& s = flat();
    // Without a program the vertices are dropped, or the batch would grow with every shape.
    if (s.vertices.empty() || s.program == 0) {
        s.vertices.clear();
        return;
    }
    const SdlKit& kit = sdlKit();
    // Shapes cover each other in the order they were added, whatever depth the 3D drawing left.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    if (s.blend) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target's coverage adds up: alpha 0.5 over an
        // opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour's factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    // The window's size, not the target's: positions are in window pixels, and so keep their place
    // in an offscreen picture of a larger pixel scale.
    const float width = static_cast<float>(kit.settings.width), height = static_cast<float>(kit.settings.height);
    if (s.band) {
        glUseProgram(s.bandProgram);
        glUniform2f(s.uBandScreen, width, height);
    } else {
        glUseProgram(s.program);
        glUniform2f(s.uScreen, width, height);
        glUniform1i(s.uTexture, 0);
        glUniform1i(s.uAlphaOnly, s.alphaOnly ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.texture);
        glBindSampler(0, s.bilinear ? s.linear : s.nearest);
    }
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(SdlFlatVertex)),
                 s.vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.vertices.size()));
    glBindVertexArray(0);
    // A sampler left on unit 0 would go on overriding the settings of textures other code binds
    // there.
    glBindSampler(0, 0);
    s.vertices.clear();
}

namespace {

// sdlBegin comes first, so that waiting spheres or lines are drawn before the shapes that follow
// them.
void useManner(GLuint texture, bool alphaOnly, bool bilinear, bool blend, bool band) {
    sdlBegin(SdlBatch::Flat);
    FlatState& s = flat();
    if (texture != s.texture || alphaOnly != s.alphaOnly || bilinear != s.bilinear || blend != s.blend ||
        band != s.band) {
        // Flushed before the new values are stored, since the flush reads the old manner from the
        // state.
        sdlFlatFlush();
        s.texture = texture;
        s.alphaOnly = alphaOnly;
        s.bilinear = bilinear;
        s.blend = blend;
        s.band = band;
    }
}

}  // namespace

void sdlFlatUse(GLuint texture, bool alphaOnly, bool bilinear, bool blend) {
    useManner(texture, alphaOnly, bilinear, blend, false);
}

// Bands read no texture, so fixed values stand in for those settings, and one band after another
// stays in the same batch.
void sdlFlatUseBands() { useManner(0, false, false, true, true); }

// Takes the manner last set: call sdlFlatUse or sdlFlatUseBands before adding triangles.
void sdlFlatTriangle(const SdlFlatVertex& a, const SdlFlatVertex& b, const SdlFlatVertex& c) {
    std::vector<SdlFlatVertex>& v = flat().vertices;
    v.push_back(a);
    v.push_back(b);
    v.push_back(c);
}

void sdlFlatQuad(float x1, float y1, float x2, float y2, float u1, float v1, float u2, float v2,
                 SdlColour colour) {
    const SdlFlatVertex a{x1, y1, u1, v1, colour};
    const SdlFlatVertex b{x2, y1, u2, v1, colour};
    const SdlFlatVertex c{x2, y2, u2, v2, colour};
    const SdlFlatVertex d{x1, y2, u1, v2, colour};
    // Two triangles sharing the diagonal from the top-left corner to the bottom-right.
    sdlFlatTriangle(a, b, c);
    sdlFlatTriangle(a, c, d);
}
