// Shared state and helpers of the window kit (sdl/window.cpp and the sdl_*.cpp files).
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

// The window in cells of 4 x 4 pixels, for telling whether two draws can meet.
constexpr int kSdlCellPx = 4;
constexpr int kSdlCellColumns = 1152 / kSdlCellPx;
constexpr int kSdlCellRows = (648 + kSdlCellPx - 1) / kSdlCellPx;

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
    // 2D drawn after the pending spheres or lines, held back so that the 3D batch can go on
    // growing; the cells of the window the held 2D touches hold the number of this hold. A
    // byte each, so that the table (46 KB) stays near the processor while every star of a
    // frame looks into it; after 255 holds it is cleared and the count starts again.
    bool flatHeld = false;
    uint8_t hold = 1;
    uint8_t heldCells[kSdlCellRows][kSdlCellColumns] = {};
    bool bilinearImages = false;
    // The framebuffer drawn into: the window's, or an offscreen picture (gl/offscreen.cpp)
    // `pixelScale` times its width and height, with its own multisample count.
    int targetWidth = 1152;
    int targetHeight = 648;
    int pixelScale = 1;
    int targetSamples = 0;
    // The target pixel at the lower-left corner of what is drawn into: not (0, 0) only while
    // a kept picture is drawn into its image (softrender/kept_pictures.cpp), for the 2D that sets pixels by
    // the target's own positions (a cleared rectangle).
    int originXPx = 0;
    int originYPx = 0;
    // The window pixels drawn on since the frame was cleared, as one box from (drawnX1,
    // drawnY1) up to (drawnX2, drawnY2), at least as large as what was drawn; empty when
    // drawnX1 > drawnX2. A kept picture laid under a frame in flight clears only this part of
    // its rectangle (softrender/kept_pictures.cpp).
    float drawnX1 = 1e9f, drawnY1 = 1e9f, drawnX2 = -1e9f, drawnY2 = -1e9f;
};

SdlKit& sdlKit();

// Adds the window pixels from (x1, y1) to (x2, y2) to what the frame has drawn on.
void sdlMarkDrawn(float x1, float y1, float x2, float y2);
// The whole window drawn on: for what cannot be placed (a shape reaching behind the eye).
void sdlMarkDrawnEverywhere();

// Draws whatever batch is pending (spheres, lines or 2D quads), keeping the call order.
void sdlFlush();
// Makes 2D the pending kind. 2D asked for while spheres or lines are pending is held back
// behind them (the sphere or line batch stays open).
void sdlBeginFlat();
// Makes spheres or lines the pending kind. While 2D is held back, a draw of the pending kind
// that `meets` says cannot touch any of it joins the batch: drawn before the 2D, it looks
// the same as after it. Anything else draws the batches first, in their order.
void sdlBegin3D(SdlBatch kind, bool meets);
// Whether held-back 2D touches the window pixels from (x1, y1) to (x2, y2); true for a box
// that is not finite.
bool sdlMeetsHeldFlat(float x1, float y1, float x2, float y2);
// Marks the window pixels from (x1, y1) to (x2, y2) as touched by held-back 2D.
void sdlMarkHeldFlat(float x1, float y1, float x2, float y2);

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

// A pixel read back red first (red, green, blue, alpha in memory) in the window's byte order
// (blue, green, red, alpha). Asked for in the window's order, the driver takes a slower road.
inline uint32_t windowByteOrder(uint32_t redFirst) {
    return (redFirst & 0xff00ff00u) | (redFirst & 0xffu) << 16 | ((redFirst >> 16) & 0xffu);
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
// Reads a rectangle of `framebuffer` (its lower-left pixel at (left, lowestRow), counted from
// the bottom; the bottom row first) as `format` and `type`; the framebuffer read from before
// is bound again.
void sdlReadBack(GLuint framebuffer, int left, int lowestRow, int width, int height, GLenum format, GLenum type,
                 void* into);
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
void sdlKeptShutdown();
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
void sdlFontsDone();

// Glyph atlas and the default font (gl/text.cpp). The atlas also holds a white patch
// for plain-colour shapes.
bool sdlTextInit();
void sdlTextShutdown();
void sdlTextReopenFont();
// Makes the flat batch draw plain colour; returns the texture coordinates of white. Opaque
// shapes need no blending, which saves the software renderer reading the frame under them.
void sdlUseWhite(float& u, float& v, bool blend = true);

// Shapes (gl/shapes.cpp). Sets the target's pixels from (left, top) up to (right, bottom),
// window pixels, to the colour, alpha included, just as the unblended quad of a filled
// rectangle does. What was asked for before it is drawn first, so that it lies underneath.
void sdlClearRect(float left, float top, float right, float bottom, SdlColour c);

// Sphere impostors and 3D lines (gl/spheres.cpp).
bool sdlSpheresInit();
void sdlSpheresShutdown();
void sdlSpheresFlush();
void sdlLinesFlush();

// Models (gl/models.cpp).
bool sdlModelsInit();
void sdlModelsShutdown();

// Images (gl/images.cpp).
void sdlImagesShutdown();
// The texture of an image handle; 0 for an invalid handle.
GLuint sdlImageTexture(int image);

// Offscreen pictures (gl/offscreen.cpp): given up when the window closes.
void sdlOffscreenShutdown();

// Presenting frames, in flight with a software renderer (gl/present.cpp).
void sdlFramesInFlightShutdown();
bool sdlFramesInFlight();
// The framebuffer that stands for the window: the image the frame is drawn into, or 0.
GLuint sdlWindowFramebuffer();
// Hands the frame drawn over to the renderer and shows the one handed over before it; or,
// before frames are in flight, swaps it to the window.
void sdlHandOverFrame();
// Shows the frame handed over last, once drawn; nothing when it is shown already. The first
// call after a frame was swapped gives back the compiler's code and puts frames in flight.
void sdlShowFrameInFlight();
// Lays `picture` (rows of the window's pixels, blue, green, red, alpha; the bottom row first)
// under the rectangle from (left, top) up to (right, bottom) of the frame being drawn, as the
// frame is shown; the caller clears what was drawn there to the background with alpha 0
// first. False, and nothing kept, when the frame is drawn elsewhere than into an image in
// flight, or its window keeps alpha.
bool sdlLayUnderFrame(int left, int top, int right, int bottom,
                      std::shared_ptr<const std::vector<uint32_t>> picture);
// The kept first layer (softrender/kept_layer.cpp): a model drawn first in a frame in flight with
// all it is drawn with the same as in the frame before is laid under the frame instead.
// What a model is drawn with: equal keys draw the same pixels and depths.
struct SdlLayerKey {
    int model;
    float world[16], viewProjection[16], light[3], eye[3];
    GLuint image;
    int width, height;
};
// Where a draw lands in the window: the box of its pixels and its farthest depth (0 near, 1
// far); not `placed` when part of it lies behind the eye.
struct SdlScreenBox {
    bool placed;
    float x1, y1, x2, y2, farthestDepth;
};
// Builds the program that writes a layer's depth; no layer is kept without it.
void sdlKeptLayerInit();
// Whether the next draw is the first of a frame in flight, the one place a layer is kept.
bool sdlFirstLayerComing();
// Lays the model kept with this key under the frame as its first layer; false when none is
// kept with it, or the next draw is not the frame's first.
bool sdlLayKeptLayer(const SdlLayerKey& key);
// After a model is drawn first in a frame in flight: keeps it, reading its picture and depth
// in `box` back, when the frame before drew it first with the same key.
void sdlKeepLayer(const SdlLayerKey& key, const SdlScreenBox& box);
// Whether a layer is laid under the frame being drawn; then a sphere, line or model drawn over
// it first tells where it lies (the window pixels from (x1, y1) to (x2, y2) and its farthest
// depth there), and the layer's depth is written before it wherever it may lie behind the
// layer: by sdlKeptLayerWriteDepth, which each such draw calls first. MeetsAll: anywhere.
bool sdlKeptLayerLaid();
void sdlKeptLayerMeets(float x1, float y1, float x2, float y2, float farthestDepth);
void sdlKeptLayerMeetsAll();
void sdlKeptLayerWriteDepth();
// A frame's clear: the layer is laid again only by the frame's first draw.
void sdlKeptLayerFrameBegins();
void sdlKeptLayerShutdown();
// The frame being drawn was cleared: nothing laid under it before stays.
void sdlFrameCleared();
// The alpha a frame is cleared to: 0 for a frame in flight whose window ignores alpha, so
// that a rectangle nothing was drawn on is the background over nothing, ready to take a
// kept picture under it; 1 otherwise.
float sdlFrameClearAlpha();

// ---- Reading back (for the kit's own tests) -----------------------------------------------------

// Draws what is pending and reads one pixel of the frame being drawn (x right, y down).
bool sdlReadPixel(int x, int y, uint8_t rgb[3]);
// Draws what is pending and reads the whole frame being drawn as RGB rows, the top row first
// (width x height x 3 bytes). False when no window is open.
bool sdlReadFrame(std::vector<uint8_t>& rgb);
