// The kept picture of the window kit: 2D that looks the same in every frame, drawn once into
// an image of its rectangle and then laid down whole, unblended, in each later frame.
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
// one level apart, the rounding of blending into an image with its own alpha. Only a target
// of the window's scale and without multisamples keeps one; on any other (the benchmark's
// reference pictures), the 2D is drawn as it is asked for.
//
// Laid down by the renderer, the image is sampled in every pixel of its rectangle, on the
// renderer's threads that every frame waits for: 0.4 to 0.6 ms a frame for the inset map in
// the space view. A frame in flight (sdl_present.cpp) has its rectangle made transparent
// instead, and the thread that shows it lays a copy of the picture under it, read back once
// as it is kept. One benchmark process switching every 20 frames: the space view 0.26 to
// 0.30 ms a frame sooner; by bench/compare_frames.sh the space view -0.02, -0.22 and -0.28 ms,
// the ground view -0.24, top speed +0.17, -0.20 and -0.06 (runs of 40 and 60 turns). What is
// drawn over the picture must blend over it (text, images with their alpha, shapes): one
// layer so drawn gets the same bytes either way, and of the benchmark's window frames 2
// channel values differ by one level, where two images of the map overlap.
#include <utility>

#include "platform/kit.h"
#include "platform/sdl_internal.h"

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

struct KeptState {
    GLuint program = 0, vao = 0, texture = 0, fbo = 0;
    GLint uCorners = -1, uPicture = -1;
    int left = 0, top = 0, right = 0, bottom = 0;  // window pixels
    bool kept = false;     // the image holds the picture of that rectangle
    // The picture in the window's byte order, the bottom row first, to lay under a frame.
    std::shared_ptr<const std::vector<uint32_t>> copy;
    bool keeping = false;  // drawing into the image, until kitEndKeptPicture
    GLint drawnInto = 0;   // the framebuffer to go back to
};

KeptState& kept() {
    static KeptState s;
    return s;
}

bool makeImage(KeptState& s, int width, int height) {
    if (s.program == 0) {
        s.program = sdlBuildProgram("kept picture", kVertexSource, kFragmentSource);
        sdlReleaseShaderCompiler();
        if (s.program == 0) return false;
        s.uCorners = glGetUniformLocation(s.program, "uCorners");
        s.uPicture = glGetUniformLocation(s.program, "uPicture");
        glGenVertexArrays(1, &s.vao);
        glGenTextures(1, &s.texture);
        glGenFramebuffers(1, &s.fbo);
    }
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.texture, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Lays the image over its rectangle of the target, alpha included, replacing what lies there.
void layDown(const KeptState& s) {
    const SdlKit& kit = sdlKit();
    const float width = static_cast<float>(kit.targetWidth), height = static_cast<float>(kit.targetHeight);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(s.program);
    glUniform4f(s.uCorners, 2.0f * static_cast<float>(s.left) / width - 1.0f,
                1.0f - 2.0f * static_cast<float>(s.bottom) / height, 2.0f * static_cast<float>(s.right) / width - 1.0f,
                1.0f - 2.0f * static_cast<float>(s.top) / height);
    glUniform1i(s.uPicture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glBindVertexArray(s.vao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

}  // namespace

bool kitLayKeptPicture(int leftPx, int topPx, int rightPx, int bottomPx) {
    SdlKit& kit = sdlKit();
    KeptState& s = kept();
    s.keeping = false;
    if (!kit.open || kit.pixelScale != 1 || kit.targetSamples != 0 || rightPx <= leftPx || bottomPx <= topPx)
        return false;
    sdlFlush();
    if (s.kept && s.left == leftPx && s.top == topPx && s.right == rightPx && s.bottom == bottomPx) {
        if (sdlLayUnderFrame(s.left, s.top, s.right, s.bottom, s.copy)) {
            sdlClearRect(static_cast<float>(s.left), static_cast<float>(s.top), static_cast<float>(s.right),
                         static_cast<float>(s.bottom), SdlColour{0, 0, 0, 0});
        } else {
            layDown(s);
        }
        return true;
    }
    s.kept = false;
    s.copy = nullptr;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.drawnInto);
    if (!makeImage(s, rightPx - leftPx, bottomPx - topPx)) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(s.drawnInto));
        return false;
    }
    s.left = leftPx;
    s.top = topPx;
    s.right = rightPx;
    s.bottom = bottomPx;
    s.keeping = true;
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
    if (!s.keeping) return;
    sdlFlush();
    s.keeping = false;
    s.kept = true;
    auto copy = std::make_shared<std::vector<uint32_t>>(static_cast<std::size_t>(s.right - s.left) *
                                                        static_cast<std::size_t>(s.bottom - s.top));
    // Read in the image's own order (red first) and put in the window's here: asked for in the
    // window's order, the driver took a slower road, and the start-up's first frame came 20 to
    // 30 ms later (five starts of each build in turns).
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, s.right - s.left, s.bottom - s.top, GL_RGBA, GL_UNSIGNED_BYTE, copy->data());
    for (uint32_t& p : *copy) {
        const uint32_t red = p & 0xffu, blue = (p >> 16) & 0xffu;
        p = (p & 0xff00ff00u) | red << 16 | blue;
    }
    s.copy = std::move(copy);
    kit.originXPx = 0;
    kit.originYPx = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(s.drawnInto));
    glViewport(0, 0, kit.targetWidth, kit.targetHeight);
    layDown(s);
}

void sdlKeptShutdown() {
    KeptState& s = kept();
    if (s.program != 0) glDeleteProgram(s.program);
    if (s.vao != 0) glDeleteVertexArrays(1, &s.vao);
    if (s.texture != 0) glDeleteTextures(1, &s.texture);
    if (s.fbo != 0) glDeleteFramebuffers(1, &s.fbo);
    s = KeptState{};
}
