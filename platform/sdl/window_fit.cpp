// A window that the window manager made another size than the picture (a tiling window
// manager does, whatever size the window asks for): the frame is drawn as always, at its
// own 1152 x 648, into an image of its own, and each swap lays that image into the window
// scaled to fit with its aspect (platform/shared/picture_fit.h), with bars of the background
// colour. Drawn into the window straight, the picture would sit in its lower-left corner
// with the rest black. The mouse is mapped back the same way (kitGetMousePoint).
#include "platform/gl/kit_state.h"
#include "platform/shared/picture_fit.h"

namespace {

struct FittedPicture {
    GLuint framebuffer = 0, colour = 0, depth = 0;  // drawn into, with the window's samples
    GLuint resolved = 0, resolvedColour = 0;        // its one-sample copy, when multisampled
};

FittedPicture& picture() {
    static FittedPicture p;
    return p;
}

void release(FittedPicture& p) {
    if (p.framebuffer != 0) glDeleteFramebuffers(1, &p.framebuffer);
    if (p.resolved != 0) glDeleteFramebuffers(1, &p.resolved);
    const GLuint buffers[] = {p.colour, p.depth, p.resolvedColour};
    for (const GLuint buffer : buffers)
        if (buffer != 0) glDeleteRenderbuffers(1, &buffer);
    p = FittedPicture{};
}

GLuint framebufferOf(GLuint colour, GLuint depth) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    if (depth != 0) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return framebuffer;
}

bool make(FittedPicture& p, const SdlKit& kit) {
    const int w = kit.settings.width, h = kit.settings.height;
    p.colour = sdlRenderbuffer(kit.samples, GL_RGBA8, w, h);
    p.depth = sdlRenderbuffer(kit.samples, GL_DEPTH_COMPONENT24, w, h);
    p.framebuffer = framebufferOf(p.colour, p.depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (kit.samples > 0) {
        p.resolvedColour = sdlRenderbuffer(0, GL_RGBA8, w, h);
        p.resolved = framebufferOf(p.resolvedColour, 0);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) release(p);
    return complete;
}

void copyWhole(GLuint from, GLuint to, int w, int h) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

GLuint sdlFitFramebuffer() { return picture().framebuffer; }

void sdlSwapWindowFitted() {
    SdlKit& kit = sdlKit();
    FittedPicture& p = picture();
    const int w = kit.settings.width, h = kit.settings.height;
    int windowW = w, windowH = h;
    SDL_GL_GetDrawableSize(kit.window, &windowW, &windowH);
    const bool ownSize = windowW == w && windowH == h;
    if (ownSize && p.framebuffer == 0) {
        SDL_GL_SwapWindow(kit.window);
        return;
    }
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    // The first frame after the window changed size was drawn into its lower-left corner.
    if (p.framebuffer == 0) {
        if (!make(p, kit)) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            if (scissor == GL_TRUE) glEnable(GL_SCISSOR_TEST);
            SDL_GL_SwapWindow(kit.window);
            return;
        }
        copyWhole(0, p.framebuffer, w, h);
    }
    GLuint source = p.framebuffer;
    if (p.resolved != 0) {
        copyWhole(p.framebuffer, p.resolved, w, h);
        source = p.resolved;
    }
    const PictureFit fit = fitPicture(w, h, windowW, windowH);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(kit.settings.background[0], kit.settings.background[1], kit.settings.background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    // Rows count from the bottom in OpenGL.
    const int bottom = windowH - fit.top - fit.height;
    glBlitFramebuffer(0, 0, w, h, fit.left, bottom, fit.left + fit.width, bottom + fit.height, GL_COLOR_BUFFER_BIT,
                      fit.width == w && fit.height == h ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(kit.window);
    // Back at its own size, the window is drawn into straight again.
    if (ownSize) release(p);
    glBindFramebuffer(GL_FRAMEBUFFER, p.framebuffer);
    if (scissor == GL_TRUE) glEnable(GL_SCISSOR_TEST);
}

void sdlFitShutdown() { release(picture()); }

void sdlMousePointInPicture(int& xPx, int& yPx) {
    const SdlKit& kit = sdlKit();
    int windowW = kit.settings.width, windowH = kit.settings.height;
    SDL_GetWindowSize(kit.window, &windowW, &windowH);
    if (windowW == kit.settings.width && windowH == kit.settings.height) return;
    const PictureFit fit = fitPicture(kit.settings.width, kit.settings.height, windowW, windowH);
    windowToPicture(fit, kit.settings.width, kit.settings.height, xPx, yPx, xPx, yPx);
}
