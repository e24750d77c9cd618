// The toolbar: eight 48 x 20 buttons along the bottom-right edge. Seven show and switch
// the view mode and the display toggles; the eighth resets the clock to the present.
#pragma once
#include <cstdint>

#include "view/camera.h"
#include "view/display_toggles.h"

constexpr int kToolbarButtonCount = 8;
constexpr int kToolbarLeftPx = 768;
constexpr int kToolbarRightPx = 1151;
constexpr int kToolbarButtonWidthPx = 48;
constexpr int kToolbarButtonHeightPx = 20;
constexpr int kToolbarRepeatMs = 200;
constexpr int kResetButton = 7;

extern const char* const kToolbarLabels[kToolbarButtonCount];

struct ToolbarImages {
    int offImage;     // a state button that is off
    int onImage;      // a state button that is on
    int resetImage;   // the reset button
};

// ToolbarState fields: started, lastClickTick has been taken; lastClickTick, a kit tick,
// milliseconds (31 bits).
struct ToolbarState {
    bool started;           // lastClickTick has been taken from the first frame
    int32_t lastClickTick;  // tick of the first frame, then of the last accepted press
};

// Loads "asset/off.png", "asset/on.png" and "asset/button.png".
void loadToolbarImages(ToolbarImages& images);
// Right to left: each button's image, opaque, then its label in black.
void drawToolbar(const ToolbarImages& images, int32_t viewMode, const DisplayToggles& toggles);
// Once a frame. A press acts at most once per 200 milliseconds while held; true exactly
// when the reset button was pressed (the main loop then resets the clock).
bool handleToolbarClick(ToolbarState& state, bool leftDown, int32_t mouseXPx, int32_t mouseYPx,
                        CameraState& camera, DisplayToggles& toggles);
