// The kit: the only door from Orbelune to the window system, OpenGL, fonts, files, time
// and dialogs. Free functions grouped by family. Handles are ints; -1 is invalid, and
// every operation given an invalid handle does nothing.
//
// Implementations, chosen at link time (platform/README.md):
//   system/    time and sleep, whole files, the UTF-16 line reader (every build)
//   sdl/, gl/  window, input, dialog and font (SDL2); drawing, models, images, text (OpenGL)
//   record/    the recording kit for tests: every draw call kept in order, input, tick and
//              the present instant set by the test
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// ---- Time -------------------------------------------------------------------------------

struct KitDateTime {
    int32_t year, month, day, hour, minute, second;
};

// Milliseconds since an arbitrary start, 31 bits wide: it wraps to 0 after 2^31 - 1.
int32_t kitTickMs();
// The present instant as a date and time of Universal Time, whatever zone the computer is
// set to.
void kitUtcDateTime(KitDateTime& out);
void kitSleepMs(int32_t milliseconds);

// ---- Files ------------------------------------------------------------------------------

// Reads the whole file into `bytes`. False, with `bytes` empty, when it cannot be opened,
// is no regular file (a FIFO, a device, a folder: refused without waiting), a read fails,
// or it holds more than `maxBytes`. Each reader gives the limit of its own format.
bool kitReadFile(const char* path, std::vector<unsigned char>& bytes, std::size_t maxBytes);

// ---- Text files by lines (UTF-16 little-endian) ------------------------------------------
// A byte-order mark at the start is skipped; a trailing odd byte is ignored. Lines end at
// CR LF; a bare LF is an ordinary character.

constexpr int kKitLine16Capacity = 32;

// A handle to the file's text, or -1 when kitReadFile refuses it (`maxBytes` its limit).
int kitOpenText16(const char* path, std::size_t maxBytes);
// The same on bytes in memory (copied).
int kitOpenText16Memory(const unsigned char* bytes, std::size_t size);
// True when the read position has reached the end of the text (or the handle is invalid).
bool kitEndOfText16(int handle);
// Reads one line into `line` (32 units): at most 31 units, ended at the first CR LF found
// among them; stores the text without CR LF and a terminator, and goes on after the CR LF.
// When no CR LF lies within the 31 units, those units are the line and the next read
// starts right after them. Returns the line's length; `endedAtBreak` tells whether a CR LF
// (or the end of the text) ended it.
int kitReadLine16(int handle, char16_t* line, bool* endedAtBreak);
// Skips the rest of the line last read: goes on after the first CR LF at or after that
// line's start (or to the end of the text).
void kitSkipRestOfLine16(int handle);
void kitCloseText16(int handle);

// ---- Settings and lifetime (settings are recorded before kitInit) -------------------------

void kitSetWindowTitle(const char* utf8Title);
void kitSetScreenSize(int widthPx, int heightPx, int colourBits);
// Recorded only: the window kit keeps running and drawing while another window is active,
// whatever this says.
void kitSetRunWhileInactive(bool run);
// Requested multisample count; kitInit falls back to 4, then none, when refused.
void kitSetMultisample(int samples);
void kitSetVsync(bool on);
void kitSetDefaultFont(int sizePixels, int thickness);
void kitSetBackgroundColour(int red, int green, int blue);
// Opens the window. 0 on success, -1 on failure.
int kitInit();
// Closes the window and releases every model, image and font.
void kitShutdown();
// The multisample count the window got (0 when none).
int kitMultisampleCount();

// ---- Per frame --------------------------------------------------------------------------

// Handles pending window messages. True when the program must end (window closed).
bool kitProcessMessages();
void kitGetMousePoint(int& xPx, int& yPx);
// Bit 0: left button.
int kitGetMouseButtons();
// The 256 key states by set-1 scan code, 1 while down (Escape 1, F1 59..F8 66, F11 87,
// F12 88, Up 200, Down 208, Left 203, Right 205, keypad 8/2/4/6/5 = 72/80/75/77/76).
void kitGetKeyStates(uint8_t keys[256]);
// Whole wheel notches since the last call, positive away from the user; a partial notch
// is carried over to the next call.
int kitGetWheelNotches();
void kitClearScreen();
// Shows the frame drawn (swaps it to the window).
void kitPresent();
// The program has time to spare before its next frame. The first call after a frame was
// shown gives back the start-up's memory that the frames no longer need (the driver's
// compiler code).
void kitFinishPresent();
// True when the window showed something else since the last call (first shown, uncovered,
// mapped again, restored or resized): what it showed is lost and the frame must be drawn
// again. Window messages are read by kitProcessMessages.
bool kitTakeWindowExposed();

// ---- Colours and 2D ---------------------------------------------------------------------

uint32_t kitColour(int red, int green, int blue);
void kitDrawRect(int x1Px, int y1Px, int x2Px, int y2Px, uint32_t colour, bool filled);
void kitDrawCircle(int cxPx, int cyPx, int radiusPx, uint32_t colour, bool filled, int thicknessPx);
// Text in the default font, top-left corner at (xPx, yPx), window pixels.
void kitDrawText(int xPx, int yPx, uint32_t colour, const char* utf8Text);
void kitDrawText16(int xPx, int yPx, uint32_t colour, const char16_t* text);
// printf-style UTF-8 format.
void kitDrawTextF(int xPx, int yPx, uint32_t colour, const char* utf8Format, ...)
    __attribute__((format(printf, 4, 5)));

// ---- Camera (left-handed world frame: x south, y zenith, z east) --------------------------

struct KitVec3 {
    float x, y, z;
};

void kitSetPerspective(float fovYRad, float nearWorld, float farWorld);
// Camera at `position` with vertical rotation v, horizontal rotation h and twist t:
// forward (cos v sin h, -sin v, cos v cos h), up for t = 0 (sin v sin h, cos v, sin v cos h).
void kitSetCameraByAngles(KitVec3 position, float vRad, float hRad, float tRad);
// Camera at `position` looking at `target`; up is the part of +y across the view.
void kitSetCameraByTarget(KitVec3 position, KitVec3 target);
// Direction in which the single directional light travels (normalised by the kit).
void kitSetLightDirection(KitVec3 direction);
// The light's direction as last set, normalised: what a drawing that lights one object its
// own way gives back afterwards.
KitVec3 kitLightDirection();
KitVec3 kitNormalize(KitVec3 v);

// ---- 3D ---------------------------------------------------------------------------------

// True when the world point lies outside the current view volume.
bool kitOutsideViewVolume(KitVec3 point);
// Screen pixels (x right, y down from the top-left) and depth of a world point.
KitVec3 kitWorldToScreen(KitVec3 point);
// The eye of the camera as last set, world units.
KitVec3 kitCameraEye();
// Spheres are batched and drawn together before the next draw of another kind. The window
// kit draws each as a lit disc facing the camera (a filled one at most 1.5 window pixels in
// radius as a plain disc in the lit ball's mean colour), so `divisions` (the mesh fineness
// the caller asks for) is recorded only.
void kitDrawSphere(KitVec3 centre, float radiusWorld, int divisions, uint32_t diffuse,
                   uint32_t specular, bool filled);
void kitDrawLine3D(KitVec3 from, KitVec3 to, uint32_t colour);

// ---- Coloured meshes ----------------------------------------------------------------------

// A corner of a coloured triangle: a world point and its colour (kitColour).
struct KitColourVertex {
    KitVec3 position;
    uint32_t colour;
};

// Triangles, three corners each (a trailing one or two are ignored), each face's colour blended
// between its corners' colours: unlit, opaque, neither tested against nor writing depth, so
// that everything drawn after them lies over them. For a backdrop drawn first in the frame.
void kitDrawColourTriangles(const KitColourVertex* vertices, int vertexCount);

// ---- Models (.mqo) ----------------------------------------------------------------------

int kitLoadModel(const char* path);
// A new handle sharing the model's data, with its own position and scale.
int kitDuplicateModel(int model);
void kitSetModelScale(int model, KitVec3 scale);
void kitSetModelPosition(int model, KitVec3 position);
// Paints every material of this model handle with the image, through the model's texture
// coordinates, in place of the material's colour and texture (its lighting stays). Only
// this handle changes: each duplicate has its own, and a new duplicate shows the model
// file's own look. An invalid model or image does nothing.
void kitSetModelTexture(int model, int image);
// Light added over this model handle's lit colour, as the air's own light lies between the
// eye and a body beyond it: by day the Moon's unlit side takes the sky's colour. Where it is
// set it also takes the place of the model's ambient and emissive light, which stand for a
// faint glow (the Moon's earthshine) that only a dark sky lets show. Black (the default)
// adds nothing and keeps them.
void kitSetModelAirlight(int model, uint32_t colour);
// Draws the model at its place and scale, lit by the light.
void kitDrawModel(int model);

// ---- Images (PNG) -----------------------------------------------------------------------

int kitLoadImage(const char* path);
// At natural size, top-left at (x, y); `transparent` applies the image's alpha.
void kitDrawImage(int xPx, int yPx, int image, bool transparent);
void kitDrawImageF(float xPx, float yPx, int image, bool transparent);
// 1 bilinear, 0 nearest (the default).
void kitSetImageFiltering(int mode);

// ---- Offscreen pictures (benchmarks: the edges against a supersampled reference) ----------

// Frames drawn from now on go to an offscreen picture `scale` times the window's width and
// height (1 to 4), with `samples` multisamples (0: none, the shaders smooth the edges as in
// the window), instead of the window; sizes in window pixels (lines, the smallest stars)
// grow with the scale. kitPresent then shows nothing. False when it cannot be made.
bool kitBeginOffscreen(int scale, int samples);
// Ends the offscreen drawing and writes the picture, box-filtered down to the window's size,
// as 8-bit RGB rows from the top (width x height x 3 bytes), then draws to the window again.
bool kitEndOffscreen(uint8_t* rgb);

// ---- Frames shown (benchmarks) ------------------------------------------------------------

// The frames the window has shown since it opened, and the moments of the last one on a
// steady clock, in microseconds: when it was cleared and when the window showed it.
struct KitShownFrames {
    int64_t count;
    int64_t clearedUs, shownUs;
};
void kitShownFrames(KitShownFrames& out);

// ---- User interface (Dear ImGui: its context and back ends live in the kit) ---------------
// The program builds its panels between kitUiBeginFrame and kitUiEndFrame with ImGui's own
// API (imgui.h). Nothing of it exists, and nothing of it is drawn, until the first frame is
// begun: a window whose user interface is never opened spends nothing on it.

// What the UI reads of a frame's input, as the program read it: the pointer in window
// pixels, the buttons (bit 0 left, bit 1 right, bit 2 middle) and the wheel notches meant
// for the UI (positive away from the user).
struct KitUiInput {
    int32_t mouseX, mouseY;
    int32_t buttons;
    int32_t wheelNotches;
};

// Characters of the text the UI will show beyond the usual ranges of Japanese (names of
// stars, figures and places), so that the UI's font carries them. Before the first frame;
// later calls do nothing.
void kitUiAddGlyphs(const char* utf8Text);
// Begins a frame of the UI. The first call makes ImGui's context, its style's font (the
// default face at the default size) and its drawing objects. False when no UI can be had
// (no window); ImGui's API must then not be called.
bool kitUiBeginFrame(const KitUiInput& input);
// Ends the frame begun; with `draw`, draws it over the frame being drawn (before kitPresent).
void kitUiEndFrame(bool draw);
// As of the last frame begun: the pointer is over the UI or busy with it, and a text field
// has the keyboard. False while no frame was begun.
bool kitUiWantsMouse();
bool kitUiWantsKeyboard();
// True when the last frame drew the UI otherwise than the frame before (a window appeared,
// grew or went): ImGui sizes a changed window over a frame or two, so one more is due.
bool kitUiSettling();
// True when keys or typed text reached the UI since the last call: the UI must be run again.
bool kitUiTakeInputArrived();

// ---- Dialog -----------------------------------------------------------------------------

// Modal warning box (warning icon, OK, no owner window). Returns false when it could not
// be shown; the caller then writes the message to standard error.
bool kitShowWarning(const char* utf8Text, const char* utf8Caption);
