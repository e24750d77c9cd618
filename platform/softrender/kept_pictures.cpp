// The kept pictures of the window kit: 2D that looks the same frame after frame, drawn once
// into an image of its rectangle and then laid down whole, unblended, in each later frame;
// drawn again when the caller gives the rectangle another look (the toolbar, whose buttons
// change).
//
// A software renderer pays for every triangle of a thin shape in every frame, and twice for
// each 4 x 4 block of pixels along a thin band, since both triangles of a band's quad cross
// it: the inset map's eight orbit circles cost 4.5 million instructions a frame and its black
// ground 2.6 million, more than its whole rectangle laid down as one image (about 2.6
// million).
//
// The picture is drawn into the image at the target's own pixel positions (the viewport is
// moved so that the rectangle's lower-left corner falls on the image's), so it matches the
// 2D drawn straight into the window: the map's is the same but for 18 pixels of its rings
// one level apart, the rounding of blending into an image with its own alpha. Pictures are
// kept while the software renderer's frames are in flight, and only a target of the window's
// scale and without multisamples keeps or lays one; on any other (the benchmark's reference
// pictures), or with frames swapped (a GPU), the 2D is drawn as it is asked for.
//
// Laid down by the renderer, the image is sampled in every pixel of its rectangle, on the
// renderer's threads that every frame waits for: 0.4 to 0.6 ms a frame for the inset map in
// the space view. A frame in flight (gl/present.cpp) has its rectangle left clear instead,
// and the thread that shows it lays a copy of the picture under it, read back once as it is
// kept. One benchmark process switching every 20 frames: the space view 0.26 to
// 0.30 ms a frame sooner; by bench/compare_frames.sh the space view -0.02, -0.22 and -0.28 ms,
// the ground view -0.24, top speed +0.17, -0.20 and -0.06 (runs of 40 and 60 turns). What is
// drawn over the picture must blend over it (text, images with their alpha, shapes): one
// layer so drawn gets the same bytes either way, and of the benchmark's window frames 2
// channel values differ by one level, where two images of the map overlap.
//
// Only what the frame has drawn on the rectangle before the picture is laid needs clearing
// (SdlKit::drawnX1 and the rest, a box around all the frame's shapes so far): a frame in
// flight whose window shows no alpha is cleared to the background with alpha 0, so that the
// rest of the rectangle already is the background over nothing, and the showing thread takes
// the background that shows through the frame out again as it lays the picture in its place
// (softrender/kept_under.cpp). In the space view the map's clear shrinks from 300 x 300 pixels to the
// strip the sky sphere reaches into: -0.08, -0.21 and -0.09 ms a frame by
// bench/compare_frames.sh, top speed -0.12, the ground view, where the sky fills the window,
// -0.01.
//
// The toolbar, eight small images and their labels, kept and laid under in the same way:
// 0.04 to 0.14 ms a frame sooner than drawn (six runs in turns, space view, ground view and
// top speed).
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/kit.h"
#include "platform/gl/kit_state.h"

namespace {

const char* const kVertexSource = R"(#version 330 core
uniform vec4 uCorners;  // lower-left and upper-right corner, normalised device coordinates
out vec2 vUv;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    vUv = corner;
    gl_Position = vec4(mix(uCorners.xy, uCorners.zw, corner), 0.0, 1.0);
}
)";

const char* const kFragmentSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColour;
void main() { fragColour = texture(uPicture, vUv); }
)";

// One kept picture: its rectangle, its look and its image.
struct Picture {
    GLuint texture = 0, fbo = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // window pixels
    uint32_t look = 0;
    bool kept = false;  // the image holds the picture of that rectangle and look
    // The picture in the window's byte order, the bottom row first, to lay under a frame.
    std::shared_ptr<const std::vector<uint32_t>> copy;
};

// A few pictures at a time (the inset map and the toolbar); a rectangle not among them takes
// the place of the one laid longest ago.
constexpr int kPictures = 4;

struct KeptState {
    GLuint program = 0, vao = 0;
    GLint uCorners = -1, uPicture = -1;
    Picture pictures[kPictures];
    uint64_t laidAt[kPictures] = {};  // the count of lays when each was last laid or kept
    uint64_t lays = 0;
    Picture* keeping = nullptr;  // drawing into this picture's image, until kitEndKeptPicture
    GLint drawnInto = 0;         // the framebuffer to go back to
};

KeptState& kept() {
    static KeptState s;
    return s;
}

// The picture of the rectangle, or the one to make there: the rectangle's, else an unused
// one, else the one laid longest ago.
int pictureFor(const KeptState& s, int left, int top, int right, int bottom) {
    int chosen = 0;
    for (int i = 0; i < kPictures; ++i) {
        const Picture& p = s.pictures[i];
        if (p.texture != 0 && p.left == left && p.top == top && p.right == right && p.bottom == bottom) return i;
        if (s.laidAt[i] < s.laidAt[chosen]) chosen = i;
    }
    return chosen;
}

bool makeImage(KeptState& s, Picture& p, int width, int height) {
    if (s.program == 0) {
        s.program = sdlBuildProgram("kept picture", kVertexSource, kFragmentSource);
        sdlReleaseShaderCompiler();
        if (s.program == 0) return false;
        s.uCorners = glGetUniformLocation(s.program, "uCorners");
        s.uPicture = glGetUniformLocation(s.program, "uPicture");
        glGenVertexArrays(1, &s.vao);
    }
    if (p.texture == 0) {
        glGenTextures(1, &p.texture);
        glGenFramebuffers(1, &p.fbo);
    }
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.texture, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Lays the image over its rectangle of the target, alpha included, replacing what lies there.
void layDown(const KeptState& s, const Picture& p) {
    const SdlKit& kit = sdlKit();
    const float width = static_cast<float>(kit.targetWidth), height = static_cast<float>(kit.targetHeight);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(s.program);
    glUniform4f(s.uCorners, 2.0f * static_cast<float>(p.left) / width - 1.0f,
                1.0f - 2.0f * static_cast<float>(p.bottom) / height, 2.0f * static_cast<float>(p.right) / width - 1.0f,
                1.0f - 2.0f * static_cast<float>(p.top) / height);
    glUniform1i(s.uPicture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glBindVertexArray(s.vao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    sdlMarkDrawn(static_cast<float>(p.left), static_cast<float>(p.top), static_cast<float>(p.right),
                 static_cast<float>(p.bottom));
}

// The picture in the window's byte order, read back from its image the first time a frame
// in flight asks for it (the start-up's first frame, which is swapped, never does).
const std::shared_ptr<const std::vector<uint32_t>>& copyOf(Picture& p) {
    if (p.copy != nullptr || !sdlFramesInFlight()) return p.copy;
    auto copy = std::make_shared<std::vector<uint32_t>>(static_cast<std::size_t>(p.right - p.left) *
                                                        static_cast<std::size_t>(p.bottom - p.top));
    // Read in the image's own order (red first) and put in the window's here: asked for in the
    // window's order, the driver took a slower road, 20 to 30 ms more when it was read in the
    // start-up's first frame (five starts of each build in turns).
    sdlReadBack(p.fbo, 0, 0, p.right - p.left, p.bottom - p.top, GL_RGBA, GL_UNSIGNED_BYTE, copy->data());
    for (uint32_t& pixel : *copy) pixel = windowByteOrder(pixel);
    p.copy = std::move(copy);
    return p.copy;
}

// Lays the picture on a frame in flight by the thread that shows it, else by the renderer.
// Under a frame in flight, what was drawn on the rectangle is cleared to the background with
// alpha 0, which the rest of it still is since the frame's clear.
void lay(const KeptState& s, Picture& p) {
    SdlKit& kit = sdlKit();
    if (!sdlLayUnderFrame(p.left, p.top, p.right, p.bottom, copyOf(p))) {
        layDown(s, p);
        return;
    }
    const float left = std::max(static_cast<float>(p.left), std::floor(kit.drawnX1));
    const float top = std::max(static_cast<float>(p.top), std::floor(kit.drawnY1));
    const float right = std::min(static_cast<float>(p.right), std::ceil(kit.drawnX2));
    const float bottom = std::min(static_cast<float>(p.bottom), std::ceil(kit.drawnY2));
    if (left >= right || top >= bottom) return;
    const SdlSettings& settings = kit.settings;
    sdlClearRect(left, top, right, bottom,
                 SdlColour{backgroundLevel(settings, 0), backgroundLevel(settings, 1), backgroundLevel(settings, 2), 0});
}

}  // namespace

bool kitLayKeptPicture(int leftPx, int topPx, int rightPx, int bottomPx, uint32_t look) {
    SdlKit& kit = sdlKit();
    KeptState& s = kept();
    s.keeping = nullptr;
    if (!kit.open || kit.pixelScale != 1 || kit.targetSamples != 0 || rightPx <= leftPx || bottomPx <= topPx)
        return false;
    sdlFlush();
    const int i = pictureFor(s, leftPx, topPx, rightPx, bottomPx);
    Picture& p = s.pictures[i];
    s.laidAt[i] = ++s.lays;
    if (p.kept && p.look == look && p.left == leftPx && p.top == topPx && p.right == rightPx && p.bottom == bottomPx) {
        lay(s, p);
        return true;
    }
    p.kept = false;
    p.copy = nullptr;
    // Kept for the software renderer's frames in flight only: drawn straight, the 2D costs a
    // GPU nothing, and keeping the toolbar as well as the map in the start-up's first frame
    // (which is swapped) made the start-up about 10 ms later (starts of each build in turns).
    if (!sdlFramesInFlight()) return false;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.drawnInto);
    if (!makeImage(s, p, rightPx - leftPx, bottomPx - topPx)) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(s.drawnInto));
        return false;
    }
    p.left = leftPx;
    p.top = topPx;
    p.right = rightPx;
    p.bottom = bottomPx;
    p.look = look;
    s.keeping = &p;
    // The image's lower-left pixel is the target's pixel (left, targetHeight - bottom).
    kit.originXPx = leftPx;
    kit.originYPx = kit.targetHeight - bottomPx;
    glViewport(-kit.originXPx, -kit.originYPx, kit.targetWidth, kit.targetHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return false;
}

void kitEndKeptPicture() {
    SdlKit& kit = sdlKit();
    KeptState& s = kept();
    if (s.keeping == nullptr) return;
    Picture& p = *s.keeping;
    sdlFlush();
    s.keeping = nullptr;
    p.kept = true;
    kit.originXPx = 0;
    kit.originYPx = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(s.drawnInto));
    glViewport(0, 0, kit.targetWidth, kit.targetHeight);
    layDown(s, p);
}

void sdlKeptShutdown() {
    KeptState& s = kept();
    if (s.program != 0) glDeleteProgram(s.program);
    if (s.vao != 0) glDeleteVertexArrays(1, &s.vao);
    for (Picture& p : s.pictures) {
        if (p.texture != 0) glDeleteTextures(1, &p.texture);
        if (p.fbo != 0) glDeleteFramebuffers(1, &p.fbo);
    }
    s = KeptState{};
}
