// The main loop: one iteration per displayed frame on the user-interface thread. Input is
// applied to the toggles, the camera and the clock speed; the clock may step, and after a
// step the stars and bodies are recomputed on worker threads and joined; the clock and
// the bodies are copied for drawing; the frame is drawn in its fixed layer order, paced to
// 60 frames a second, and the input for the next frame is read.
#pragma once
#include <cstdint>

#include "app/frame_pacing.h"
#include "app/sky_records.h"
#include "app/window_answers.h"
#include "view/camera.h"
#include "view/display_toggles.h"
#include "view/sky_layers.h"
#include "view/sky_lines.h"
#include "view/star_drawing.h"
#include "view/toolbar.h"

// Input as read after a frame, for the next one. mouseX, mouseY: the pointer in window
// pixels, x right and y down from the top-left corner.
struct InputReading {
    bool leftDown;  // bit 0 of the mouse buttons
    int32_t buttons;  // every button as read: bit 0 left, bit 1 right, bit 2 middle
    uint8_t keys[256];
    int32_t mouseX;  // read at the start of each frame
    int32_t mouseY;
};

// What drawing reads: copies of the clock and the bodies taken after the frame's step.
// The bodies' places are as seen from the site, lifted by refraction when the copies were
// taken with it; the magnitudes and the Moon's phase angle are for the sky's light.
struct RenderCopies {
    ObserverClock clock;
    SunRecord sun;
    BodyRecord moon;
    BodyRecord planets[7];
    double planetMagnitudes[7];
    double moonPhaseAngleDeg;
    // The Sun's and the Moon's places from the site without the air: what the sky's light is
    // worked out from (twilight is reckoned by the Sun's true altitude).
    HorizontalPlace sunAirless, moonAirless;
};

// Assets first needed while drawing, loaded on the first frame and kept for the run.
struct FrameAssets {
    bool loaded;
    int groundModel;
    ToolbarImages toolbar;
    StarDrawMemo starMemo;
    SkyGlow skyGlow;  // the sky's light of the last scene drawn
    SkyLinesMemo skyLines;  // the lines of the sky as last worked out
};

// What decides whether a frame is drawn. A frame is drawn only when something it shows may
// have changed; otherwise the window keeps showing the last presented frame and the loop
// only reads input and sleeps. The figures of a frame read the star states the frame
// before left them, so a frame drawn after a change is followed by one more.
struct RedrawState {
    bool drawnOnce;  // the first frame is always drawn
    bool followUp;   // the last frame was drawn after a change
};

// What the frame shows of the loop's own state: a change in any of it is a change. yaw and
// pitch: the camera's, radians.
struct FrameLook {
    DisplayToggles toggles;
    SkyLayers layers;
    int32_t speedIndex;
    int32_t viewMode;
    float yaw, pitch;
};

struct LoopState {
    DisplayToggles toggles;
    SkyLayers layers;  // the menu's further switches, remembered in the settings
    int32_t speedIndex;
    bool forceStep;
    CameraState camera;
    MouseDragState drag;
    ToolbarState toolbar;
    FramePacing pacing;
    InputReading input;
    RenderCopies copies;
    FrameAssets assets;
    RedrawState redraw;
    AnswersState answers;  // the menu, the selection and its panel, the dialogs, the settings
};

// Start-of-run values: ground view facing north 24 degrees up, every toggle but the inset
// map on, real-time speed, pacing counters 0.
void initLoopState(LoopState& loop);

// Mouse buttons, the 256 key states, then one pass of window messages. True when the
// program must end (the window was closed).
bool readInput(InputReading& input);

// refraction: the bodies at their apparent places (the atmosphere shown).
void refreshRenderCopies(RenderCopies& copies, const SkyRecords& sky, bool refraction = false);

// Draws one complete frame in the layer order and presents it. With the atmosphere, the
// ground view first draws the sky's light and hides or fades what it hides; the lines and
// the directions follow their switches. With an overlay, the selected object's ring goes
// over the sky and a UI frame begun is drawn last; without one (or with nothing in it) the
// frame is the sky alone.
void composeFrame(FrameAssets& assets, StarRecord* stars, int32_t starCount,
                  ConstellationRecord* constellations, int32_t constellationCount,
                  RenderCopies& copies, int32_t speedIndex, const DisplayToggles& toggles,
                  int32_t viewMode, const SkyLayers& layers = kNoSkyLayers, const SkyOverlay* overlay = nullptr);

// After a clock step: the star update and the body step, each only while its layer is shown;
// the stars lifted by refraction when the atmosphere is shown.
void recomputePlaces(SkyRecords& sky, const DisplayToggles& toggles, const SkyLayers& layers = kNoSkyLayers);

// Takes the render copies of the sky records and draws the frame of the loop's present
// state: the drawing half of a frame.
void drawSkyFrame(SkyRecords& sky, LoopState& loop);

FrameLook frameLook(const LoopState& loop);
bool sameLook(const FrameLook& a, const FrameLook& b);

// Whether this frame is drawn, given what happened in it: the look before the input was
// applied, a clock step or reset, and a window exposure. Any key or the left button down
// counts as a change, as does anything that changed the look. Updates the redraw state.
bool frameMustBeDrawn(LoopState& loop, const FrameLook& before, bool clockChanged, bool exposed);

// One whole frame: the frame is drawn and presented only when frameMustBeDrawn says so. False when the loop must end: Escape down at its top, or the window
// closed while reading the input after it.
bool runFrame(SkyRecords& sky, LoopState& loop);
void runMainLoop(SkyRecords& sky, LoopState& loop);
