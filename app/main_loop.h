// The main loop: one iteration per displayed frame on the user-interface thread. Input is
// applied to the toggles, the camera and the clock speed; the clock may step, and after a
// step the stars and bodies are recomputed on worker threads and joined; the clock and
// the bodies are copied for drawing; the frame is drawn in its fixed layer order, paced to
// 60 frames a second, and the input for the next frame is read.
#pragma once
#include <cstdint>

#include "app/frame_pacing.h"
#include "app/sky_records.h"
#include "view/camera.h"
#include "view/display_toggles.h"
#include "view/star_drawing.h"
#include "view/toolbar.h"

// Input as read after a frame, for the next one.
struct InputReading {
    bool leftDown;  // bit 0 of the mouse buttons
    uint8_t keys[256];
    int32_t mouseX;  // read at the start of each frame
    int32_t mouseY;
};

// What drawing reads: copies of the clock and the bodies taken after the frame's step.
struct RenderCopies {
    ObserverClock clock;
    SunRecord sun;
    BodyRecord moon;
    BodyRecord planets[7];
};

// Assets first needed while drawing, loaded on the first frame and kept for the run.
struct FrameAssets {
    bool loaded;
    int groundModel;
    ToolbarImages toolbar;
    StarDrawMemo starMemo;
};

struct LoopState {
    DisplayToggles toggles;
    int32_t speedIndex;
    bool forceStep;
    CameraState camera;
    MouseDragState drag;
    ToolbarState toolbar;
    FramePacing pacing;
    InputReading input;
    RenderCopies copies;
    FrameAssets assets;
};

// Start-of-run values: ground view facing north 24 degrees up, every toggle but the inset
// map on, real-time speed, pacing counters 0.
void initLoopState(LoopState& loop);

// Mouse buttons, the 256 key states, then one pass of window messages. True when the
// program must end (the window was closed).
bool readInput(InputReading& input);

void refreshRenderCopies(RenderCopies& copies, const SkyRecords& sky);

// Draws one complete frame in the layer order and presents it.
void composeFrame(FrameAssets& assets, StarRecord* stars, int32_t starCount,
                  ConstellationRecord* constellations, int32_t constellationCount,
                  RenderCopies& copies, int32_t speedIndex, const DisplayToggles& toggles,
                  int32_t viewMode);

// After a clock step: the star update and the body step, each only while its layer is shown.
void recomputePlaces(SkyRecords& sky, const DisplayToggles& toggles);

// Takes the render copies of the sky records and draws the frame of the loop's present
// state: the drawing half of a frame.
void drawSkyFrame(SkyRecords& sky, LoopState& loop);

// One whole frame. False when the loop must end: Escape down at its top, or the window
// closed while reading the input after it.
bool runFrame(SkyRecords& sky, LoopState& loop);
void runMainLoop(SkyRecords& sky, LoopState& loop);
