// Shared state and helpers of the window kit (platform/sdl/ and platform/gl/).
// Not for use outside platform/.
#pragma once
#include <epoxy/gl.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/shared/camera_math.h"
#include "platform/sdl/input.h"

// ---- Settings and window --------------------------------------------------------------------

struct SdlSettings {
    std::string title = "Orbelune";
    int width = 1152;
    int height = 648;
    int colourBits = 32;
    bool runWhileInactive = true;
    int multisample = 0;
    bool vsync = true;
    int fontSize = 15;
    int fontThickness = 2;
    float background[3] = {0.0f, 0.0f, 0.0f};
};

// What is waiting in a batch, to be drawn before anything of another kind.
enum class SdlBatch { None, Spheres, Lines, Flat };

// The software renderer's tile, in target pixels: it draws a frame tile by tile, reading
// each tile's primitives from where they were stored in the order they came.
constexpr int kSdlRendererTilePx = 64;

struct SdlKit {
    SdlSettings settings;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool open = false;
    bool quitRequested = false;
    bool exposed = false;  // the window must be drawn again (kitTakeWindowExposed)
    int samples = 0;
    // Points drawn without multisampling are squares of whole pixels, not sprites: a
    // compatibility context leaves point sprites off, and the software renderer then draws
    // a point as a plain rectangle, which costs it less than a sprite's four edges
    // (gl/spheres.cpp sizes them to match).
    bool wholePixelPoints = false;
    KitCameraState camera = cameraInitial();
    WheelCount wheel;
    // Keys and buttons pressed since the program last read them. The program reads levels
    // once a frame; a press released again before the next reading (a quick tap on a busy
    // machine) still counts as down for that one reading instead of being lost.
    uint8_t keysPressed[SDL_NUM_SCANCODES] = {};
    uint32_t buttonsPressed = 0;
    SdlBatch pending = SdlBatch::None;
    bool bilinearImages = false;
    // The framebuffer drawn into: the window's, or an offscreen picture (gl/offscreen.cpp)
    // `pixelScale` times its width and height, with its own multisample count.
    int targetWidth = 1152;
    int targetHeight = 648;
    int pixelScale = 1;
    int targetSamples = 0;
};

SdlKit& sdlKit();

// Draws whatever batch is pending (spheres, lines or 2D quads), keeping the call order.
void sdlFlush();
// Makes `kind` the pending batch, drawing the one pending before if it is of another kind.
void sdlBegin(SdlBatch kind);

// Edges get their coverage from the shaders (analytic smoothing) unless the framebuffer
// drawn into is multisampled, whose samples smooth them.
inline bool sdlSmoothEdges() { return sdlKit().targetSamples == 0; }

// ---- Colours --------------------------------------------------------------------------------

struct SdlColour {
    uint8_t r, g, b, a;
};

// The frame's background colour as 8-bit levels (channel 0 red, 1 green, 2 blue).
inline uint8_t backgroundLevel(const SdlSettings& settings, int channel) {
    return static_cast<uint8_t>(settings.background[channel] * 255.0f + 0.5f);
}

inline SdlColour unpackColour(uint32_t colour) {
    return {static_cast<uint8_t>((colour >> 16) & 0xffu), static_cast<uint8_t>((colour >> 8) & 0xffu),
            static_cast<uint8_t>(colour & 0xffu), 255};
}

// ---- OpenGL helpers (gl/programs.cpp) -----------------------------------------------------------

// Compiles and links a program, or reads it back from the program cache; 0 (and a note on
// stderr) on failure.
GLuint sdlBuildProgram(const char* name, const char* vertexSource, const char* fragmentSource);
// Lets the driver free what compiling needed, once a group of programs is built.
void sdlReleaseShaderCompiler();
// The drawing programs kept between runs in the driver's binary form (gl/program_cache.cpp):
// the folder ("" when the user has none), a program read back (false when there is no
// usable file), the hint that a program about to be linked will be kept, and the keeping.
std::string sdlProgramCacheFolder();
bool sdlLoadCachedProgram(const char* vertexSource, const char* fragmentSource, GLuint& program);
void sdlPrepareProgramForCache(GLuint program);
void sdlStoreProgram(GLuint program, const char* vertexSource, const char* fragmentSource);
// Uploads RGBA pixels (rows of `pitchBytes`) into a new texture, edges clamped.
GLuint sdlUploadTexture(const void* rgba, int width, int height, int pitchBytes);
// A renderbuffer of `format`, multisampled when `samples` is above 0.
GLuint sdlRenderbuffer(int samples, GLenum format, int width, int height);
// Loads an image file into an RGBA texture; false when it cannot be read.
bool sdlLoadTexture(const char* path, GLuint& texture, int& width, int& height);
// The same, refusing before decoding an image whose pixels would take more than
// `budgetBytes` (4 bytes a pixel).
enum class SdlTextureLoad { Loaded, Unreadable, OverBudget };
SdlTextureLoad sdlLoadTextureWithin(const char* path, std::size_t budgetBytes, GLuint& texture, int& width,
                                    int& height);

// ---- Parts of the kit, each with its GPU objects ------------------------------------------

// 2D quads and triangles: rectangles, circles, images, text glyphs (gl/flat.cpp).
bool sdlFlatInit();
void sdlFlatShutdown();
void sdlFlatFlush();
struct SdlFlatVertex {
    float x, y, u, v;
    SdlColour colour;
};
// Makes the flat batch draw with this texture and manner (flushing when they change).
// `alphaOnly`: the texture's red channel is the coverage (glyph atlas).
void sdlFlatUse(GLuint texture, bool alphaOnly, bool bilinear, bool blend);
// Makes the flat batch draw bands, blended: triangles whose u and v are a band's parameters
// (gl/flat.cpp), not texture coordinates.
void sdlFlatUseBands();
void sdlFlatTriangle(const SdlFlatVertex& a, const SdlFlatVertex& b, const SdlFlatVertex& c);
void sdlFlatQuad(float x1, float y1, float x2, float y2, float u1, float v1, float u2, float v2,
                 SdlColour colour);

// Has the window system fill a new window with the background colour (0 to 1 each) until
// the first frame is shown (sdl/window_background.cpp); on X11 only.
void sdlPaintWindowBackground(SDL_Window* window, const float rgb[3]);

// The default face (sdl/font.cpp). The search for it may be started early, on a thread of
// its own; opening the face takes its result (or searches then). nullptr when fontconfig
// offers none that opens.
void sdlStartFaceSearch();
// Waits for a search started and not taken, and forgets it.
void sdlEndFaceSearch();
TTF_Font* sdlOpenDefaultFace(int sizePixels);
// The file and face index of the default face opened ("" when none was): the UI's font.
bool sdlDefaultFaceFile(std::string& path, int& index);
void sdlFontsDone();

// Glyph atlas and the default font (gl/text.cpp). The atlas also holds a white patch
// for plain-colour shapes.
bool sdlTextInit();
void sdlTextShutdown();
void sdlTextReopenFont();
// Makes the flat batch draw plain colour; returns the texture coordinates of white. Opaque
// shapes need no blending, which saves the software renderer reading the frame under them.
void sdlUseWhite(float& u, float& v, bool blend = true);

// Sphere impostors (gl/spheres.cpp) and 3D lines (gl/lines.cpp).
bool sdlSpheresInit();
void sdlSpheresShutdown();
void sdlSpheresFlush();
bool sdlLinesInit();
void sdlLinesShutdown();
void sdlLinesFlush();

// Coloured triangles (gl/colour_mesh.cpp).
bool sdlColourMeshInit();
void sdlColourMeshShutdown();

// Models (gl/models.cpp).
bool sdlModelsInit();
void sdlModelsShutdown();

// Images (gl/images.cpp).
void sdlImagesShutdown();
// The texture of an image handle; 0 for an invalid handle.
GLuint sdlImageTexture(int image);

// Offscreen pictures (gl/offscreen.cpp): given up when the window closes.
void sdlOffscreenShutdown();

// A window made another size by the window manager (sdl/window_fit.cpp): the framebuffer
// the picture is drawn into meanwhile (0 while the window has its own size), the swap that
// lays it into the window scaled to fit, and the mouse mapped back onto the picture.
GLuint sdlFitFramebuffer();
void sdlSwapWindowFitted();
void sdlFitShutdown();
void sdlMousePointInPicture(int& xPx, int& yPx);

// Presenting frames (gl/present.cpp): the framebuffer that stands for the window (its own, 0,
// or the fitted picture's); a window's frame was cleared (the start of its clear-to-shown
// time); the frame drawn is swapped to the window; the program has time to spare (the first
// time after a frame was shown, the driver's compiler gives back its code).
GLuint sdlWindowFramebuffer();
void sdlFrameCleared();
void sdlHandOverFrame();
void sdlTimeToSpare();

// The user interface (ui/window_ui.cpp): a window event handed to it (keys and typed text,
// while it exists), and its end with the window.
void sdlUiTakeEvent(const SDL_Event& event);
void sdlUiShutdown();

// ---- Reading back (for the kit's own tests) -----------------------------------------------------

// Draws what is pending and reads one pixel of the frame being drawn (x right, y down).
bool sdlReadPixel(int x, int y, uint8_t rgb[3]);
// Draws what is pending and reads the whole frame being drawn as RGB rows, the top row first
// (width x height x 3 bytes). False when no window is open.
bool sdlReadFrame(std::vector<uint8_t>& rgb);
