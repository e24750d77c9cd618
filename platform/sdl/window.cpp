// The window kit on SDL2 and OpenGL 3.3, using only what its core profile has: settings,
// the window's lifetime, input, frame clear and present, and the camera.
// Drawing lives in platform/gl/; this file also keeps the order of batched draws (sdlBegin,
// sdlFlush).
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/gl/kit_state.h"
#include "platform/system/stop_signals.h"

SdlKit& sdlKit() {
    static SdlKit kit;
    return kit;
}

void sdlFlush() {
    SdlKit& kit = sdlKit();
    switch (kit.pending) {
        case SdlBatch::Spheres: sdlSpheresFlush(); break;
        case SdlBatch::Lines: sdlLinesFlush(); break;
        case SdlBatch::Flat: sdlFlatFlush(); break;
        case SdlBatch::None: break;
    }
    kit.pending = SdlBatch::None;
}

void sdlBegin(SdlBatch kind) {
    SdlKit& kit = sdlKit();
    if (kit.pending == kind) return;
    sdlFlush();
    kit.pending = kind;
}

namespace {

// Creates the window and its context with `samples` (0: none), of OpenGL 3.3's
// compatibility profile or its core profile; false when refused. The drawing uses only what
// both profiles have.
bool openWindow(SdlKit& kit, int samples, bool compatibility) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        compatibility ? SDL_GL_CONTEXT_PROFILE_COMPATIBILITY : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const int channel = kit.settings.colourBits >= 24 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    kit.window = SDL_CreateWindow(kit.settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kit.settings.width, kit.settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (kit.window == nullptr) return false;
    // A window of one size: a window manager that keeps to the hints gives it no other
    // (one that does not gets the picture scaled, sdl/window_fit.cpp).
    SDL_SetWindowMinimumSize(kit.window, kit.settings.width, kit.settings.height);
    SDL_SetWindowMaximumSize(kit.window, kit.settings.width, kit.settings.height);
    sdlPaintWindowBackground(kit.window, kit.settings.background);
    kit.context = SDL_GL_CreateContext(kit.window);
    if (kit.context == nullptr) {
        SDL_DestroyWindow(kit.window);
        kit.window = nullptr;
        return false;
    }
    return true;
}

int addLibraryPath(dl_phdr_info* info, std::size_t, void* paths) {
    const char* path = info->dlpi_name;
    if (path != nullptr && path[0] != '\0') static_cast<std::vector<std::string>*>(paths)->push_back(path);
    return 0;
}

// The paths of the shared libraries loaded now.
std::vector<std::string> loadedLibraries() {
    std::vector<std::string> paths;
    dl_iterate_phdr(addLibraryPath, &paths);
    return paths;
}

// Keeps every library loaded since `before` in memory until the process ends: the OpenGL
// libraries, the driver and what the driver needs, whatever their names on this system.
// When the window closes, SDL unloads them; memory the driver keeps would then look
// leaked, and a window opened again would load the driver afresh. This belongs to the
// window's life, not to the process's tuning: it can only run once the first window has
// loaded the driver, and every process that opens a window (the kit's tests too) needs it.
void pinLibrariesLoadedSince(const std::vector<std::string>& before) {
    for (const std::string& path : loadedLibraries()) {
        if (std::find(before.begin(), before.end(), path) == before.end())
            dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

// Starts SDL's video on a window system that a user can see. Left to itself, SDL falls back
// to its invisible offscreen driver when no display can be reached (ssh without forwarding,
// a stale DISPLAY), and the program would run unseen for ever. The offscreen and dummy
// drivers are used only when SDL_VIDEODRIVER names them. False, with the reasons in `why`,
// when no window system answers.
bool startVideo(std::string& why) {
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    if (named != nullptr && named[0] != '\0') {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
        why = std::string(named) + ": " + SDL_GetError();
        return false;
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev") continue;
        // Without a runtime directory a Wayland client can find no compositor; trying would
        // only add the client library's own complaint to standard error.
        if (driver == "wayland" && SDL_getenv("WAYLAND_DISPLAY") == nullptr && SDL_getenv("XDG_RUNTIME_DIR") == nullptr) {
            continue;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
        std::string reason = SDL_GetError();
        if (driver == "x11") {
            const char* display = SDL_getenv("DISPLAY");
            reason = display != nullptr ? "the X display " + std::string(display) + " cannot be reached" : "DISPLAY is not set";
        }
        why += (why.empty() ? "" : "; ") + driver + ": " + reason;
    }
    if (why.empty()) why = "this SDL has no window system";
    return false;
}

// Window events after which the window no longer shows the last presented frame.
bool windowContentLost(uint8_t event) {
    switch (event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
        default: return false;
    }
}

void closeWindow(SdlKit& kit) {
    if (kit.context != nullptr) SDL_GL_DeleteContext(kit.context);
    if (kit.window != nullptr) SDL_DestroyWindow(kit.window);
    kit.context = nullptr;
    kit.window = nullptr;
}

}  // namespace

// ---- Settings and lifetime -------------------------------------------------------------------

void kitSetWindowTitle(const char* utf8Title) {
    SdlKit& kit = sdlKit();
    kit.settings.title = utf8Title != nullptr ? utf8Title : "";
    if (kit.window != nullptr) SDL_SetWindowTitle(kit.window, kit.settings.title.c_str());
}

void kitSetScreenSize(int widthPx, int heightPx, int colourBits) {
    SdlKit& kit = sdlKit();
    if (kit.open || widthPx <= 0 || heightPx <= 0) return;  // the window keeps its size once open
    kit.settings.width = widthPx;
    kit.settings.height = heightPx;
    kit.settings.colourBits = colourBits;
    cameraSetViewport(kit.camera, widthPx, heightPx);
}

// SDL keeps running and drawing while another window is active, so this only records it.
void kitSetRunWhileInactive(bool run) { sdlKit().settings.runWhileInactive = run; }

void kitSetMultisample(int samples) { sdlKit().settings.multisample = std::max(samples, 0); }

void kitSetVsync(bool on) {
    SdlKit& kit = sdlKit();
    kit.settings.vsync = on;
    if (kit.open) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void kitSetDefaultFont(int sizePixels, int thickness) {
    SdlKit& kit = sdlKit();
    kit.settings.fontSize = sizePixels;
    kit.settings.fontThickness = thickness;
    if (kit.open) sdlTextReopenFont();
}

void kitSetBackgroundColour(int red, int green, int blue) {
    SdlKit& kit = sdlKit();
    kit.settings.background[0] = static_cast<float>(std::clamp(red, 0, 255)) / 255.0f;
    kit.settings.background[1] = static_cast<float>(std::clamp(green, 0, 255)) / 255.0f;
    kit.settings.background[2] = static_cast<float>(std::clamp(blue, 0, 255)) / 255.0f;
}

int kitInit() {
    SdlKit& kit = sdlKit();
    if (kit.open) return 0;
    // A click on the window while another has the focus still counts as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL's own handlers would turn SIGTERM and SIGINT into a quit event that nothing reads
    // until the first frame: a start-up that waits would never end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    stopSignalsInstall();
    const std::vector<std::string> librariesBefore = loadedLibraries();
    // The font is looked for while the window opens; every way out below waits for it.
    sdlStartFaceSearch();
    std::string why;
    if (!startVideo(why)) {
        std::fprintf(stderr, "orbelune: no window could be opened: no display can be reached (%s)\n", why.c_str());
        sdlEndFaceSearch();
        return -1;
    }
    // The OpenGL library stays loaded between the attempts below: a window the display refuses
    // would otherwise unload it, and the next attempt would load and start the driver again.
    const bool libraryLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    // The requested sample count, then 4, then none.
    const int requested = kit.settings.multisample;
    const int tries[] = {requested, std::min(requested, 4), 0};
    // The compatibility profile first, for its cheaper points (SdlKit::wholePixelPoints);
    // the core profile where a system offers no compatibility context of 3.3.
    bool opened = false;
    for (int k = 0; k < 3 && !opened; ++k) {
        if (k > 0 && tries[k] == tries[k - 1]) continue;
        opened = openWindow(kit, tries[k], true) || openWindow(kit, tries[k], false);
    }
    if (libraryLoaded) SDL_GL_UnloadLibrary();  // an open window holds its own reference
    if (!opened) {
        std::fprintf(stderr, "orbelune: the window could not be opened: %s\n", SDL_GetError());
        SDL_Quit();
        sdlEndFaceSearch();
        return -1;
    }
    if (epoxy_gl_version() < 33) {
        std::fprintf(stderr, "orbelune: OpenGL 3.3 is needed\n");
        closeWindow(kit);
        SDL_Quit();
        sdlEndFaceSearch();
        return -1;
    }
    pinLibrariesLoadedSince(librariesBefore);
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    kit.wholePixelPoints = (profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) != 0;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    kit.samples = samples;
    SDL_GL_SetSwapInterval(kit.settings.vsync ? 1 : 0);

    int drawableWidth = kit.settings.width, drawableHeight = kit.settings.height;
    SDL_GL_GetDrawableSize(kit.window, &drawableWidth, &drawableHeight);
    glViewport(0, 0, drawableWidth, drawableHeight);
    kit.targetWidth = drawableWidth;
    kit.targetHeight = drawableHeight;
    kit.pixelScale = 1;
    kit.targetSamples = samples;
    // Front faces are wound clockwise as seen, as in the model files.
    glFrontFace(GL_CW);
    glDisable(GL_CULL_FACE);
    if (samples > 0) glEnable(GL_MULTISAMPLE);

    kit.open = true;
    kit.quitRequested = false;
    kit.exposed = true;
    kit.pending = SdlBatch::None;
    kit.bilinearImages = false;
    kit.wheel = WheelCount{};
    kit.camera = cameraInitial();
    cameraSetViewport(kit.camera, kit.settings.width, kit.settings.height);
    const bool built = sdlFlatInit() && sdlTextInit() && sdlSpheresInit() && sdlLinesInit() && sdlColourMeshInit() &&
                       sdlModelsInit();
    sdlReleaseShaderCompiler();
    if (!built) {
        std::fprintf(stderr, "orbelune: the drawing programs could not be built\n");
        kitShutdown();
        return -1;
    }
    kitClearScreen();
    return 0;
}

void kitShutdown() {
    SdlKit& kit = sdlKit();
    if (kit.window == nullptr) return;
    kit.pending = SdlBatch::None;
    // Nothing bound while the objects go, so the driver holds no reference to them.
    glFinish();
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindSampler(0, 0);
    sdlUiShutdown();
    sdlOffscreenShutdown();
    sdlModelsShutdown();
    sdlImagesShutdown();
    sdlSpheresShutdown();
    sdlLinesShutdown();
    sdlColourMeshShutdown();
    sdlTextShutdown();
    sdlFlatShutdown();
    sdlFitShutdown();
    closeWindow(kit);
    SDL_Quit();
    kit.open = false;
    kit.samples = 0;
}

int kitMultisampleCount() { return sdlKit().samples; }

// ---- Per frame --------------------------------------------------------------------------------

bool kitProcessMessages() {
    SdlKit& kit = sdlKit();
    if (!kit.open) return true;
    // From the first reading on, a stop signal is read here, as a closed window is.
    stopSignalsAsk();
    if (stopSignalTaken()) kit.quitRequested = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) kit.quitRequested = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) kit.quitRequested = true;
        if (event.type == SDL_WINDOWEVENT && windowContentLost(event.window.event)) kit.exposed = true;
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode < SDL_NUM_SCANCODES) {
            kit.keysPressed[event.key.keysym.scancode] = 1;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN) kit.buttonsPressed |= SDL_BUTTON(event.button.button);
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT) sdlUiTakeEvent(event);
        if (event.type == SDL_MOUSEWHEEL) {
            float notches = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            wheelAdd(kit.wheel, notches);
        }
    }
    return kit.quitRequested;
}

bool kitTakeWindowExposed() {
    SdlKit& kit = sdlKit();
    const bool exposed = kit.exposed;
    kit.exposed = false;
    return exposed;
}

void kitGetMousePoint(int& xPx, int& yPx) {
    xPx = 0;
    yPx = 0;
    if (!sdlKit().open) return;
    SDL_GetMouseState(&xPx, &yPx);
    sdlMousePointInPicture(xPx, yPx);
}

int kitGetMouseButtons() {
    SdlKit& kit = sdlKit();
    if (!kit.open) return 0;
    const uint32_t state = SDL_GetMouseState(nullptr, nullptr) | kit.buttonsPressed;
    kit.buttonsPressed = 0;
    int buttons = 0;
    if ((state & SDL_BUTTON_LMASK) != 0) buttons |= 1;
    if ((state & SDL_BUTTON_RMASK) != 0) buttons |= 2;
    if ((state & SDL_BUTTON_MMASK) != 0) buttons |= 4;
    return buttons;
}

void kitGetKeyStates(uint8_t keys[256]) {
    SdlKit& kit = sdlKit();
    int count = 0;
    const uint8_t* state = kit.open ? SDL_GetKeyboardState(&count) : nullptr;
    uint8_t levels[SDL_NUM_SCANCODES] = {};
    for (int k = 0; state != nullptr && k < count && k < SDL_NUM_SCANCODES; ++k) {
        levels[k] = static_cast<uint8_t>(state[k] | kit.keysPressed[k]);
    }
    std::fill(std::begin(kit.keysPressed), std::end(kit.keysPressed), uint8_t{0});
    translateKeyStates(state != nullptr ? levels : nullptr, state != nullptr ? SDL_NUM_SCANCODES : 0, keys);
}

int kitGetWheelNotches() { return wheelTake(sdlKit().wheel); }

void kitClearScreen() {
    SdlKit& kit = sdlKit();
    if (!kit.open) return;
    sdlFlush();
    // A window's frame begins here (an offscreen picture drawn in between is not one).
    GLint drawingInto = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawingInto);
    if (static_cast<GLuint>(drawingInto) == sdlWindowFramebuffer()) sdlFrameCleared();
    glDepthMask(GL_TRUE);
    glClearColor(kit.settings.background[0], kit.settings.background[1], kit.settings.background[2], 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void kitPresent() {
    SdlKit& kit = sdlKit();
    if (!kit.open) return;
    sdlFlush();
    if (kit.pixelScale != 1 || kit.targetWidth != kit.settings.width || kit.targetSamples != kit.samples) return;
    sdlHandOverFrame();
}

void kitFinishPresent() {
    if (sdlKit().open) sdlTimeToSpare();
}

// ---- Camera -----------------------------------------------------------------------------------
// What is batched was asked for under the old camera, so it is drawn before the camera moves.

void kitSetPerspective(float fovYRad, float nearWorld, float farWorld) {
    sdlFlush();
    cameraSetPerspective(sdlKit().camera, fovYRad, nearWorld, farWorld);
}

void kitSetCameraByAngles(KitVec3 position, float vRad, float hRad, float tRad) {
    sdlFlush();
    cameraSetByAngles(sdlKit().camera, position, vRad, hRad, tRad);
}

void kitSetCameraByTarget(KitVec3 position, KitVec3 target) {
    sdlFlush();
    cameraSetByTarget(sdlKit().camera, position, target);
}

void kitSetLightDirection(KitVec3 direction) {
    sdlFlush();
    cameraSetLightDirection(sdlKit().camera, direction);
}

KitVec3 kitLightDirection() {
    const glm::vec3 d = sdlKit().camera.lightDirection;
    return {d.x, d.y, d.z};
}

KitVec3 kitNormalize(KitVec3 v) { return normalizeVec3(v); }

bool kitOutsideViewVolume(KitVec3 point) { return cameraOutsideViewVolume(sdlKit().camera, point); }

KitVec3 kitWorldToScreen(KitVec3 point) { return cameraWorldToScreen(sdlKit().camera, point); }

KitVec3 kitCameraEye() {
    const glm::vec3 e = sdlKit().camera.eye;
    return {e.x, e.y, e.z};
}

// ---- Reading back ---------------------------------------------------------------------------------

namespace {

// Reads from the frame being drawn into: the window's back buffer, or the fitted picture.
void readFromWindow() {
    const GLuint framebuffer = sdlWindowFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(framebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
}

}  // namespace

bool sdlReadPixel(int x, int y, uint8_t rgb[3]) {
    SdlKit& kit = sdlKit();
    if (!kit.open || x < 0 || y < 0 || x >= kit.settings.width || y >= kit.settings.height) return false;
    sdlFlush();
    uint8_t rgba[4] = {};
    readFromWindow();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, kit.settings.height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    rgb[0] = rgba[0];
    rgb[1] = rgba[1];
    rgb[2] = rgba[2];
    return true;
}

bool sdlReadFrame(std::vector<uint8_t>& rgb) {
    SdlKit& kit = sdlKit();
    if (!kit.open) return false;
    sdlFlush();
    const int width = kit.settings.width, height = kit.settings.height;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    readFromWindow();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    rgb.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)), row,
                    rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    return true;
}
