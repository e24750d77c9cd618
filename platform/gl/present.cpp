// Presenting frames, and frames in flight for a software renderer. Mesa's llvmpipe sorts a
// frame's primitives into tiles on the calling thread and draws the tiles on its own threads
// only when the frame is handed over; the window's swap then waits for every tile. With a
// second image, the next frame is sorted while the renderer's threads still draw the one
// before, and the cores share the work. Against the swap alone, by
// bench/compare_frames.sh: the space view 1.23 ms a frame sooner (-19 %), the ground view
// 1.06 ms (-32 %), the ground view at top speed 0.92 ms (-17 %).
//
// The frames are drawn into three images in turn (one depth buffer, as deep as the
// window's, serves them all, since the renderer draws its frames one after the other). When
// a frame is handed over, the one before it is read once its drawing is done, straight into
// the window's own image (SDL's window surface, shared memory with the X server), rows in
// window order, and shown. sdlShowFrameInFlight shows a frame without waiting for the next
// one: the main loop calls it whenever it has time to spare, so that a frame is never shown
// later than the swap would have shown it.
//
// The renderer keeps hold of the image of a finished frame until it begins its next piece
// of work, and reading the image meanwhile would wait for the frame handed over as well.
// So the next frame's image is cleared before the reading: that begins the next piece of
// work. It needs a third image; a clear of a small image of its own would begin a piece of
// work that must be handed over on its own, and the renderer, which holds only a few at a
// time, would then wait for the frame in flight.
//
// The first frames are swapped. The images (12 MB) are made at the first moment with time
// to spare after a frame is shown, once the driver's compiler has given back its code pages
// (system/compiler_code.cpp), so they add nothing to the start-up's peak of memory. Without
// llvmpipe (a GPU), with multisampling, or where the window's image or the renderer's
// upside-down reading (GL_MESA_pack_invert) is missing, frames are swapped throughout.
//
// While frames are in flight the renderer's threads yield to the thread that sorts the
// frames (softrender/frame_threads.cpp).
//
// A kept picture (softrender/kept_pictures.cpp) is laid under a frame in flight by this thread as the frame
// is shown, not drawn by the renderer: its rectangle is left as the background with alpha 0
// in the frame (a window of 24 bits shows no alpha), and what is drawn over it there blends
// over that. On the renderer's threads, which every frame waits for while this thread has
// time to spare, laying the inset map's 300 x 300 image cost 0.4 to 0.6 ms a frame, its
// sampling alone about 0.4.
//
// A model kept as the frame's first layer (softrender/kept_layer.cpp, the ground of the space view)
// is laid under in the same way. The pictures are laid under in the reverse order of their
// laying, each one's pixels final for those after it, so that the ground does not show
// through the inset map that lies over it.
#include <cstring>

#include "platform/system/compiler_code.h"
#include "platform/softrender/frame_threads.h"
#include "platform/softrender/kept_under.h"
#include "platform/gl/kit_state.h"

namespace {

constexpr int kImages = 3;

struct FramesInFlight {
    bool swapped = false;  // a frame has been swapped to the window
    bool settled = false;  // the compiler's code given back, and the images made or not
    bool on = false;
    int width = 0, height = 0;
    GLuint framebuffer[kImages] = {}, colour[kImages] = {};
    GLuint depth = 0;
    GLsync drawn[kImages] = {};
    bool alphaIgnored = false;  // the window's image shows no alpha (a visual of 24 bits)
    int target = 0;             // the image the frame is drawn into
    int inFlight = -1;  // the image of a frame handed over and not yet shown; -1: none
    // The kept pictures to lay under each image as it is shown.
    struct Underlay {
        std::shared_ptr<const std::vector<uint32_t>> picture;
        int left = 0, top = 0, right = 0, bottom = 0;
        uint32_t background = 0;  // the frame's clear colour, as a window pixel
    };
    std::vector<Underlay> under[kImages];
};

FramesInFlight& frames() {
    static FramesInFlight f;
    return f;
}

// An image whose bytes lie in the window's order (blue, green, red, alpha), so that the
// renderer reads a frame into the window's image by copying its rows. An unsized format
// given data in that order is what gets it: the renderer keeps a sized one (GL_RGBA8) in
// red-first order and swapped every pixel as it read the frame, 4.6 million instructions a
// frame (bench/frame_instructions.sh: the ground view 32.2 against 27.6 million, the space
// view 76.1 against 71.2).
GLuint windowOrderImage(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void release(FramesInFlight& f) {
    for (int i = 0; i < kImages; ++i) {
        if (f.drawn[i] != nullptr) glDeleteSync(f.drawn[i]);
        if (f.framebuffer[i] != 0) glDeleteFramebuffers(1, &f.framebuffer[i]);
        if (f.colour[i] != 0) glDeleteTextures(1, &f.colour[i]);
    }
    if (f.depth != 0) glDeleteRenderbuffers(1, &f.depth);
    f = FramesInFlight{};
}

bool softwareRenderer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer != nullptr && std::strstr(renderer, "llvmpipe") != nullptr;
}

// The window's image, when it can take the frame row for row as the renderer reads it.
SDL_Surface* windowImage(const SdlKit& kit, int width, int height) {
    SDL_Surface* surface = SDL_GetWindowSurface(kit.window);
    if (surface == nullptr || surface->w != width || surface->h != height ||
        surface->format->BytesPerPixel != 4 || surface->pitch != width * 4 ||
        (surface->format->format != SDL_PIXELFORMAT_RGB888 && surface->format->format != SDL_PIXELFORMAT_ARGB8888))
        return nullptr;
    return surface;
}

// Binds the image of the next frame and begins the renderer's next piece of work with its
// clear (the frame clears it again as it begins).
void beginTarget(FramesInFlight& f) {
    f.under[f.target].clear();
    glBindFramebuffer(GL_FRAMEBUFFER, f.framebuffer[f.target]);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor == GL_TRUE) glEnable(GL_SCISSOR_TEST);
}

// Waits until the renderer has drawn the image `i`.
void waitUntilDrawn(FramesInFlight& f, int i) {
    glClientWaitSync(f.drawn[i], 0, GL_TIMEOUT_IGNORED);
    glDeleteSync(f.drawn[i]);
    f.drawn[i] = nullptr;
}

// Lays the kept picture under its rectangle of the frame read into the window's image.
void layUnder(const FramesInFlight::Underlay& u, SDL_Surface* surface) {
    const int width = u.right - u.left;
    for (int y = u.top; y < u.bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        layKeptUnder(row + u.left, u.picture->data() + static_cast<std::size_t>(u.bottom - 1 - y) * width, width,
                     u.background);
    }
}

// Shows the drawn image `i` in the window; the next frame's image is bound, and its work
// begun, when this is called.
void show(FramesInFlight& f, int i) {
    SdlKit& kit = sdlKit();
    SDL_Surface* surface = windowImage(kit, f.width, f.height);
    if (surface == nullptr) {
        // The window was made another size (a window manager may do so): its frames are
        // swapped from now on, and the frame is drawn again for the window as it is.
        release(f);
        f.swapped = f.settled = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        favourSortingThread(false);
        kit.exposed = true;
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, f.framebuffer[i]);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    glReadPixels(0, 0, f.width, f.height, GL_BGRA, GL_UNSIGNED_BYTE, surface->pixels);
    glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, f.framebuffer[f.target]);
    // The last laid lies over those laid before it: it is laid under first, and its pixels are
    // final for the ones laid under after it (the ground under the inset map).
    for (auto u = f.under[i].rbegin(); u != f.under[i].rend(); ++u) layUnder(*u, surface);
    SDL_UpdateWindowSurface(kit.window);
}

// Makes the images and draws the next frame into the first of them, where the renderer
// and the window allow.
void start(FramesInFlight& f) {
    SdlKit& kit = sdlKit();
    int width = kit.settings.width, height = kit.settings.height;
    SDL_GL_GetDrawableSize(kit.window, &width, &height);
    if (kit.samples > 0 || !softwareRenderer() || !epoxy_has_gl_extension("GL_MESA_pack_invert")) return;
    // Without this hint SDL would give the window's image through a renderer of its own, on a
    // second OpenGL context made current in place of the kit's.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool imageReady = windowImage(kit, width, height) != nullptr;
    SDL_GL_MakeCurrent(kit.window, kit.context);
    if (!imageReady) return;
    f.width = width;
    f.height = height;
    f.alphaIgnored = SDL_GetWindowSurface(kit.window)->format->format == SDL_PIXELFORMAT_RGB888;
    f.depth = sdlRenderbuffer(0, GL_DEPTH_COMPONENT24, width, height);
    bool complete = true;
    for (int i = 0; i < kImages; ++i) {
        f.colour[i] = windowOrderImage(width, height);
        glGenFramebuffers(1, &f.framebuffer[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, f.framebuffer[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.colour[i], 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, f.depth);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
        release(f);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    f.on = true;
    glBindFramebuffer(GL_FRAMEBUFFER, f.framebuffer[f.target]);
    favourSortingThread(true);
}

}  // namespace

bool sdlLayUnderFrame(int left, int top, int right, int bottom,
                      std::shared_ptr<const std::vector<uint32_t>> picture) {
    FramesInFlight& f = frames();
    if (!f.on || !f.alphaIgnored || picture == nullptr ||
        picture->size() != static_cast<std::size_t>(right - left) * static_cast<std::size_t>(bottom - top) ||
        left < 0 || top < 0 || right > f.width || bottom > f.height)
        return false;
    GLint drawingInto = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawingInto);
    if (static_cast<GLuint>(drawingInto) != f.framebuffer[f.target]) return false;
    const SdlSettings& settings = sdlKit().settings;
    const uint32_t background = static_cast<uint32_t>(backgroundLevel(settings, 0)) << 16 |
                                static_cast<uint32_t>(backgroundLevel(settings, 1)) << 8 | backgroundLevel(settings, 2);
    f.under[f.target].push_back({std::move(picture), left, top, right, bottom, background});
    return true;
}

void sdlFrameCleared() {
    FramesInFlight& f = frames();
    if (!f.on) return;
    GLint drawingInto = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawingInto);
    if (static_cast<GLuint>(drawingInto) == f.framebuffer[f.target]) f.under[f.target].clear();
}

float sdlFrameClearAlpha() {
    const FramesInFlight& f = frames();
    if (!f.on || !f.alphaIgnored) return 1.0f;
    GLint drawingInto = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawingInto);
    return static_cast<GLuint>(drawingInto) == f.framebuffer[f.target] ? 0.0f : 1.0f;
}

void sdlFramesInFlightShutdown() {
    if (frames().on) favourSortingThread(false);
    release(frames());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool sdlFramesInFlight() { return frames().on; }

GLuint sdlWindowFramebuffer() {
    const FramesInFlight& f = frames();
    return f.on ? f.framebuffer[f.target] : sdlFitFramebuffer();
}

void sdlHandOverFrame() {
    FramesInFlight& f = frames();
    if (!f.on) {
        sdlSwapWindowFitted();
        f.swapped = true;
        return;
    }
    f.drawn[f.target] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    const int before = f.inFlight;
    f.inFlight = f.target;
    f.target = (f.target + 1) % kImages;
    // The frame before is waited for first, so that the work begun next takes its place.
    if (before >= 0) waitUntilDrawn(f, before);
    beginTarget(f);
    if (before >= 0) show(f, before);
}

void sdlShowFrameInFlight() {
    FramesInFlight& f = frames();
    if (!f.settled && f.swapped) {
        releaseCompilerCode();
        start(f);
        f.settled = true;
        return;
    }
    if (!f.on || f.inFlight < 0) return;
    waitUntilDrawn(f, f.inFlight);
    show(f, f.inFlight);
    f.inFlight = -1;
}
