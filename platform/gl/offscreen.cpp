// Offscreen pictures of the window kit: a framebuffer object of a whole multiple of the
// window's size, optionally multisampled, read back and box-filtered to the window's size.
// A picture drawn at 4 x 4 the size and filtered down is the 16-sample reference against
// which the edges of the window's own picture are measured.
#include <vector>

#include "platform/kit.h"
#include "platform/gl/kit_state.h"

namespace {

struct Offscreen {
    GLuint fbo = 0, colour = 0, depth = 0;
    int scale = 1, samples = 0;
    bool active = false;
};

Offscreen& offscreen() {
    static Offscreen o;
    return o;
}

void release(Offscreen& o) {
    if (o.fbo != 0) glDeleteFramebuffers(1, &o.fbo);
    if (o.colour != 0) glDeleteRenderbuffers(1, &o.colour);
    if (o.depth != 0) glDeleteRenderbuffers(1, &o.depth);
    o = Offscreen{};
}

// Draws to the window's framebuffer again, at its own size and sample count.
void backToWindow() {
    SdlKit& kit = sdlKit();
    glBindFramebuffer(GL_FRAMEBUFFER, sdlWindowFramebuffer());
    int width = kit.settings.width, height = kit.settings.height;
    if (kit.window != nullptr) SDL_GL_GetDrawableSize(kit.window, &width, &height);
    glViewport(0, 0, width, height);
    kit.targetWidth = width;
    kit.targetHeight = height;
    kit.pixelScale = 1;
    kit.targetSamples = kit.samples;
}

}  // namespace

bool kitBeginOffscreen(int scale, int samples) {
    SdlKit& kit = sdlKit();
    Offscreen& o = offscreen();
    if (!kit.open || o.active || scale < 1 || scale > 4 || samples < 0) return false;
    sdlFlush();
    const int width = kit.settings.width * scale, height = kit.settings.height * scale;
    glGenFramebuffers(1, &o.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, o.fbo);
    o.colour = sdlRenderbuffer(samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, o.colour);
    o.depth = sdlRenderbuffer(samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, o.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        release(o);
        backToWindow();
        return false;
    }
    o.scale = scale;
    o.samples = samples;
    o.active = true;
    glViewport(0, 0, width, height);
    if (samples > 0) glEnable(GL_MULTISAMPLE);
    kit.targetWidth = width;
    kit.targetHeight = height;
    kit.pixelScale = scale;
    kit.targetSamples = samples;
    return true;
}

bool kitEndOffscreen(uint8_t* rgb) {
    SdlKit& kit = sdlKit();
    Offscreen& o = offscreen();
    if (!o.active) return false;
    sdlFlush();
    const int width = kit.settings.width, height = kit.settings.height;
    const int scale = o.scale, bigWidth = width * scale, bigHeight = height * scale;
    GLuint resolveFbo = 0, resolveColour = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, o.fbo);
    if (o.samples > 0) {
        // The samples are averaged into a plain picture first.
        glGenFramebuffers(1, &resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        resolveColour = sdlRenderbuffer(0, GL_RGBA8, bigWidth, bigHeight);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour);
        glBlitFramebuffer(0, 0, bigWidth, bigHeight, 0, 0, bigWidth, bigHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    }
    std::vector<uint8_t> big(static_cast<std::size_t>(bigWidth) * static_cast<std::size_t>(bigHeight) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, bigWidth, bigHeight, GL_RGBA, GL_UNSIGNED_BYTE, big.data());
    // Window row y (from the top) is rows (height - 1 - y) * scale and up of the picture
    // (from the bottom).
    const int count = scale * scale;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum[3] = {0, 0, 0};
            for (int j = 0; j < scale; ++j) {
                const std::size_t row = static_cast<std::size_t>((height - 1 - y) * scale + j);
                for (int i = 0; i < scale; ++i) {
                    const uint8_t* p = &big[(row * static_cast<std::size_t>(bigWidth) +
                                             static_cast<std::size_t>(x * scale + i)) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            }
            uint8_t* out = rgb + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x)) * 3;
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        }
    }
    if (resolveFbo != 0) glDeleteFramebuffers(1, &resolveFbo);
    if (resolveColour != 0) glDeleteRenderbuffers(1, &resolveColour);
    release(o);
    backToWindow();
    return true;
}

void sdlOffscreenShutdown() {
    Offscreen& o = offscreen();
    if (o.fbo == 0 && !o.active) return;
    release(o);
    backToWindow();
}
