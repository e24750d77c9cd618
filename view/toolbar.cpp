/*
 * Draws a row of buttons from the current view mode and toggles, and turns mouse presses into
 * changes of that same state. The button index ties everything together: labels, lit state, action
 * and horizontal position all derive from it. Reset is the exception, reported to the caller
 * instead of being carried out here.
 */
#include "view/toolbar.h"

#include "platform/kit.h"
#include "time/observer_clock.h"

// The order is the button index, so moving a label means moving its cases in buttonIsOn and
// pressStateButton as well.
const char* const kToolbarLabels[kToolbarButtonCount] = {
    "見上", "地平", "恒星", "惑星", "星座", "名称", "軌道", "ﾘｾｯﾄ",
};

namespace {

bool buttonIsOn(int button, int32_t viewMode, const DisplayToggles& toggles) {
    switch (button) {
        case 0: return viewMode == kGroundView;
        case 1: return toggles.showGround;
        case 2: return toggles.showStars;
        case 3: return toggles.showPlanets;
        case 4: return toggles.showConstellations;
        case 5: return toggles.showNames;
        case 6: return toggles.showOrbitMap;
        default: return false;
    }
}

void pressStateButton(int button, CameraState& camera, DisplayToggles& toggles) {
    switch (button) {
        case 0:
            camera.viewMode = camera.viewMode == kGroundView ? kSpaceView : kGroundView;
            setUpCamera(camera);
            break;
        case 1: toggles.showGround = !toggles.showGround; break;
        case 2:
            toggles.showStars = !toggles.showStars;
            // Figures go off with the stars but do not come back with them; button 4 has to switch
            // them on again.
            if (!toggles.showStars) toggles.showConstellations = false;
            break;
        case 3: toggles.showPlanets = !toggles.showPlanets; break;
        case 4: toggles.showConstellations = !toggles.showConstellations; break;
        case 5: toggles.showNames = !toggles.showNames; break;
        case 6: toggles.showOrbitMap = !toggles.showOrbitMap; break;
        default: break;
    }
}

}  // namespace

void loadToolbarImages(ToolbarImages& images) {
    images.offImage = kitLoadImage("asset/off.png");
    images.onImage = kitLoadImage("asset/on.png");
    images.resetImage = kitLoadImage("asset/button.png");
}

void drawToolbar(const ToolbarImages& images, int32_t viewMode, const DisplayToggles& toggles) {
    const uint32_t black = kitColour(0, 0, 0);
    for (int i = kToolbarButtonCount - 1; i >= 0; --i) {
        int image = images.resetImage;
        // Reset has no on or off state, so it keeps its own image.
        if (i != kResetButton) image = buttonIsOn(i, viewMode, toggles) ? images.onImage : images.offImage;
        kitDrawImage(kToolbarLeftPx + kToolbarButtonWidthPx * i, kToolbarTopPx, image, false);
        kitDrawText(778 + kToolbarButtonWidthPx * i, 632, black, kToolbarLabels[i]);
    }
}

// Call it also while the button is up: the first call only starts the waiting time, so no press
// acts during the first 200 ms.
bool handleToolbarClick(ToolbarState& state, bool leftDown, int32_t mouseXPx, int32_t mouseYPx,
                        CameraState& camera, DisplayToggles& toggles) {
    const int32_t nowMs = kitTickMs();
    if (!state.started) {
        state.started = true;
        state.lastClickTick = nowMs;
    }
    // Elapsed time on the 31-bit tick, so that a wrap neither blocks nor frees the button.
    if (elapsedTickMs(nowMs, state.lastClickTick) < kToolbarRepeatMs) return false;
    if (!leftDown) return false;
    // A press above the bar leaves the tick alone, whereas one level with the bar but beside it
    // restarts the wait.
    if (mouseYPx <= kToolbarTopPx) return false;
    if (mouseXPx < kToolbarLeftPx || mouseXPx > kToolbarRightPx) {
        state.lastClickTick = nowMs;
        return false;
    }
    // The range check above keeps the index within 0 to 7: x = 815 gives 47 / 48 = 0, x = 816
    // gives 1, and x = 1151 gives 383 / 48 = 7.
    const int button = (mouseXPx - kToolbarLeftPx) / kToolbarButtonWidthPx;
    state.lastClickTick = nowMs;
    if (button == kResetButton) return true;
    pressStateButton(button, camera, toggles);
    return false;
}
