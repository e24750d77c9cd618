#include "app/commands.h"

#include "platform/kit.h"
#include "view/key_codes.h"

namespace {

// Off wins over on; neither key leaves the toggle as it is.
void applyPair(const uint8_t keys[256], int onKey, int offKey, bool& toggle) {
    if (keys[offKey]) {
        toggle = false;
    } else if (keys[onKey]) {
        toggle = true;
    }
}

}  // namespace

void applyToggleKeys(const uint8_t keys[256], DisplayToggles& toggles) {
    applyPair(keys, kKeyF3, kKeyF4, toggles.showGround);
    applyPair(keys, kKeyF5, kKeyF6, toggles.showStars);
    applyPair(keys, kKeyF7, kKeyF8, toggles.showPlanets);
    // F11 keeps the figures on against F6; F12 wins over both.
    if (keys[kKeyF12]) {
        toggles.showConstellations = false;
    } else if (keys[kKeyF11]) {
        toggles.showConstellations = true;
    } else if (keys[kKeyF6]) {
        toggles.showConstellations = false;
    }
}

void applyWheelNotches(int notches, int32_t& speedIndex, bool& forceStep) {
    if (notches > 0) {
        if (speedIndex < kFastestSpeedIndex) ++speedIndex;
        forceStep = true;
    } else if (notches < 0) {
        if (speedIndex > kSlowestSpeedIndex) --speedIndex;
        forceStep = true;
    }
}

void applyWheel(int32_t& speedIndex, bool& forceStep) {
    applyWheelNotches(kitGetWheelNotches(), speedIndex, forceStep);
}
